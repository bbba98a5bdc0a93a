// A static web host for a folder, as any host would serve the web build: the files as they are,
// compressed when the browser asks, with the types a browser checks, and "not modified" for a
// copy the browser already has.
import {existsSync, readFileSync, statSync} from "node:fs";
import {createServer} from "node:http";
import {extname, join, normalize, sep} from "node:path";
import {gzipSync} from "node:zlib";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
};

// The file under `folder` an address names, or nothing for one outside it or missing.
function fileFor(folder, address) {
    const path = decodeURIComponent(new URL(address, "http://host").pathname);
    const file = normalize(join(folder, path.endsWith("/") ? `${path}index.html` : path));
    if (!file.startsWith(folder + sep) || !existsSync(file) || !statSync(file).isFile()) {
        return undefined;
    }
    return file;
}

// Serves `folder` on a free port of this machine: {address, bytesSent(), compressedSize(name),
// close()}. Each file is
// read and compressed once, as a host keeps them.
export async function serve(folder) {
    let sent = 0;
    const kept = new Map();
    const bodyOf = (file, gzip) => {
        const key = `${gzip}:${file}`;
        if (!kept.has(key)) {
            const bytes = readFileSync(file);
            kept.set(key, gzip ? gzipSync(bytes, {level: 9}) : bytes);
        }
        return kept.get(key);
    };
    const server = createServer((request, response) => {
        const file = fileFor(normalize(folder), request.url);
        if (!file) {
            response.writeHead(404).end();
            return;
        }
        const stat = statSync(file);
        const tag = `"${stat.size}-${stat.mtimeMs}"`;
        if (request.headers["if-none-match"] === tag) {
            response.writeHead(304, {"ETag": tag}).end();
            return;
        }
        const headers = {"Content-Type": kTypes[extname(file)] || "application/octet-stream",
            "Cache-Control": "no-cache", "ETag": tag};
        const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
        if (gzip) {
            headers["Content-Encoding"] = "gzip";
        }
        const body = bodyOf(file, gzip);
        headers["Content-Length"] = String(body.length);
        response.writeHead(200, headers);
        sent += body.length;
        response.end(body);
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        address: `http://127.0.0.1:${server.address().port}/`,
        bytesSent: () => sent,
        // The compressed size of one of the folder's files.
        compressedSize: (name) => bodyOf(join(normalize(folder), name), true).length,
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}
