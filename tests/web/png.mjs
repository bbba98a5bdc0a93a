// Reads the 8-bit RGB(A) PNG files a browser's screenshot gives, enough to look at their pixels.
import {inflateSync} from "node:zlib";

const kSignature = 8;

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes each scanline's filter in place; `channels` bytes a pixel.
function unfilter(raw, width, height, channels) {
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
            pixels[y * stride + x] = (line[x] + predicted) & 0xff;
        }
    }
    return pixels;
}

// {width, height, pixel(x, y) -> [r, g, b]}.
export function readPng(bytes) {
    let at = kSignature;
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    while (at < bytes.length) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString("latin1", at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, , , interlace] = body.subarray(8, 13);
            if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) {
                throw new Error(`a PNG this reader does not know: depth ${depth}, colour ${colour}`);
            }
            channels = colour === 6 ? 4 : 3;
        } else if (type === "IDAT") {
            data.push(body);
        }
        at += 12 + length;
    }
    const pixels = unfilter(inflateSync(Buffer.concat(data)), width, height, channels);
    const pixel = (x, y) => {
        const i = (y * width + x) * channels;
        return [pixels[i], pixels[i + 1], pixels[i + 2]];
    };
    return {width, height, pixel};
}
