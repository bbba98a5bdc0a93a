// Headless Chromium as a phone, and the game in it: what the browser test and the web benchmark
// share.
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import puppeteer from "puppeteer-core";

import {readPng} from "./png.mjs";

// A tall phone: 412x915 CSS pixels at a pixel ratio of 2.625, touch.
export const kPhone = {
    viewport: {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
        "Chrome/156.0 Mobile Safari/537.36",
};
const kChromium = process.env.CHROMIUM || "/usr/bin/chromium";
const kPoll = 50;

export function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// Chromium headless with WebGL in software, sound held until a gesture as on a phone, and a
// profile folder of its own that goes with it.
export async function launch() {
    const profile = mkdtempSync(join(tmpdir(), "zembrit-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: kChromium,
        headless: true,
        userDataDir: profile,
        args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--no-sandbox", "--autoplay-policy=user-gesture-required", "--no-first-run"],
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// Waits until `probe` gives something truthy, and gives it; throws after `ms` naming `what`.
export async function until(what, probe, ms = 20000) {
    const end = Date.now() + ms;
    for (;;) {
        const value = await probe().catch(() => undefined);
        if (value) {
            return value;
        }
        if (Date.now() > end) {
            throw new Error(`waited ${ms} ms for ${what}`);
        }
        await sleep(kPoll);
    }
}

// A page of the game, with what its console said.
export class GamePage {
    constructor(page) {
        this.page = page;
        this.errors = [];
        page.on("console", (message) => {
            if (message.type() === "error") {
                this.errors.push(message.text());
            }
        });
        page.on("pageerror", (error) => this.errors.push(error.message));
    }

    // `viewport`: another phone's or tablet's, in CSS pixels and pixel ratio, touch.
    static async open(browser, address, viewport = kPhone.viewport) {
        const page = await browser.newPage();
        await page.emulate({...kPhone, viewport});
        const game = new GamePage(page);
        await page.goto(address);
        return game;
    }

    // Plays script lines in the running game; what they printed. Throws when a line fails.
    async script(text) {
        const answer = await this.page.evaluate((lines) => Module.zembritScript(lines), text);
        const newline = answer.indexOf("\n");
        const status = answer.slice(0, newline);
        const printed = answer.slice(newline + 1);
        if (status !== "0") {
            throw new Error(`the script "${text}" failed: ${printed}`);
        }
        return printed;
    }

    async screen() {
        return (await this.script("screen")).trim();
    }

    async waitForScreen(name, ms) {
        await until(`the screen ${name}`, async () => (await this.screen()) === name, ms);
    }

    // The game is running and its script interface answers.
    async waitForGame(ms) {
        await until("the game to run", () =>
            this.page.evaluate(() => typeof Module.zembritScript === "function"), ms);
    }

    async dump(path) {
        return JSON.parse(await this.script(`dump ${path}`));
    }

    async active(path) {
        return (await this.dump(path)).active;
    }

    async text(path) {
        return (await this.dump(path)).text;
    }

    // Where the widget at `path` is drawn once it has stopped moving (a board's buttons grow in).
    async restingRect(path) {
        let last = "";
        return until(`${path} to rest`, async () => {
            const node = await this.dump(path);
            if (!node.active) {
                throw new Error(`${path} (${node.name}) is not shown`);
            }
            const rect = JSON.stringify(node.rect);
            const still = rect === last;
            last = rect;
            await sleep(still ? 0 : 100);
            return still && node.rect;
        });
    }

    // A finger on the widget at `path`, where the game drew it.
    async touch(path) {
        const [x, y, width, height] = await this.restingRect(path);
        await this.page.touchscreen.tap(x + width / 2, y + height / 2);
    }

    // A finger pressed on the widget at `path` and drawn up by a share of its height, in steps as
    // a finger moves.
    async swipeUp(path, share = 0.8) {
        const [x, y, width, height] = await this.restingRect(path);
        const kSteps = 12;
        const from = {x: x + width / 2, y: y + height * (0.5 + share / 2)};
        const touch = this.page.touchscreen;
        await touch.touchStart(from.x, from.y);
        for (let i = 1; i <= kSteps; i++) {
            await touch.touchMove(from.x, from.y - height * share * i / kSteps);
            await sleep(16);
        }
        await touch.touchEnd();
    }

    async shot(file) {
        const bytes = await this.page.screenshot({path: file});
        return lookAt(Buffer.from(bytes), file);
    }
}

// Throws unless the screenshot shows a drawn screen: many colours, and no black band along an
// edge (a canvas that does not fill the page).
export function lookAt(bytes, name) {
    const png = readPng(bytes);
    const kSamples = 24;
    const colours = new Set();
    for (let i = 0; i < kSamples; i++) {
        for (let j = 0; j < kSamples; j++) {
            const x = Math.floor((i + 0.5) * png.width / kSamples);
            const y = Math.floor((j + 0.5) * png.height / kSamples);
            colours.add(png.pixel(x, y).join(","));
        }
    }
    if (colours.size < 8) {
        throw new Error(`${name} looks blank: ${colours.size} colours`);
    }
    const dark = (x, y) => Math.max(...png.pixel(x, y)) < 16;
    const rowDark = (y) => [...Array(kSamples).keys()].every(
        (i) => dark(Math.floor((i + 0.5) * png.width / kSamples), y));
    const columnDark = (x) => [...Array(kSamples).keys()].every(
        (j) => dark(x, Math.floor((j + 0.5) * png.height / kSamples)));
    const edges = {top: rowDark(1), bottom: rowDark(png.height - 2), left: columnDark(1),
        right: columnDark(png.width - 2)};
    for (const [edge, isDark] of Object.entries(edges)) {
        if (isDark) {
            throw new Error(`${name} has a black band at its ${edge}`);
        }
    }
    return png;
}
