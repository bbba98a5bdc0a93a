// The web build measured in headless Chromium as a phone, next to the native build:
//   node bench/web.mjs SITE_FOLDER NATIVE_PROGRAM ASSETS_FOLDER
// Prints the download, the first and second visits to the lobby (also on a throttled phone-like
// network), one frame of each screen next to the native offscreen build's, and the resting
// lobby's CPU next to a naive page that redraws a canvas 60 times a second. Medians of 10.
import {execFileSync} from "node:child_process";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import {GamePage, kPhone, launch, sleep, until} from "../tests/web/browser.mjs";
import {serve} from "../tests/web/serve.mjs";

const [site, nativeProgram, assets] = process.argv.slice(2);
const kRuns = 10;
const kIdleSeconds = 10;
// The lobby's arrival (its face, stars and Play button breathing once) is over by then.
const kSettleMs = 3000;
const kFrames = 120;
// DevTools' phone-like network: 9 Mbit/s down, 170 ms round trip.
const kThrottled = {offline: false, latency: 170, downloadThroughput: 9e6 / 8,
    uploadThroughput: 9e6 / 8};
// A screen reached from the lobby by script lines, for its frame.
const kScreens = {
    lobby: "",
    question: "tap 0/0\nwait 1",
    story: "tap 0/1\nwait 1",
};

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function repeat(work) {
    const values = [];
    for (let i = 0; i < kRuns; i++) {
        values.push(await work(i));
    }
    return median(values);
}

// Milliseconds from the navigation to the first frame drawn with the lobby up, read inside the
// page at each animation frame.
async function lobbyArrival(page) {
    await until("the game to run", () =>
        page.evaluate(() => typeof Module.zembritScript === "function"), 60000);
    return page.evaluate(() => new Promise((resolve) => {
        const look = () => {
            if (Module.zembritScript("screen").endsWith("__LOBBY__\n")) {
                requestAnimationFrame(() => resolve(performance.now()));
            } else {
                requestAnimationFrame(look);
            }
        };
        look();
    }));
}

async function visit(browser, address, network) {
    const page = await browser.newPage();
    await page.emulate(kPhone);
    if (network) {
        const session = await page.createCDPSession();
        await session.send("Network.emulateNetworkConditions", network);
    }
    await page.goto(address);
    const ms = await lobbyArrival(page);
    return {page, ms};
}

// A first visit in a browser with nothing kept; what the host sent for it, with the service
// worker's copies.
async function firstVisit(address, host, network) {
    const browser = await launch();
    try {
        const before = host.bytesSent();
        const {page, ms} = await visit(browser, address, network);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await sleep(500);
        return {ms, bytes: host.bytesSent() - before};
    } finally {
        await browser.close();
    }
}

// The second visit: the same browser, its caches and the service worker warm.
async function secondVisit(address) {
    const browser = await launch();
    try {
        const first = await visit(browser, address);
        await first.page.evaluate(() => navigator.serviceWorker.ready);
        await first.page.close();
        const second = await visit(browser, address);
        return second.ms;
    } finally {
        await browser.close();
    }
}

// Milliseconds a frame of each screen takes in the browser: `frames N` timed inside the page.
async function webFrames(address) {
    const browser = await launch();
    try {
        const results = {};
        for (const [name, reach] of Object.entries(kScreens)) {
            results[name] = await repeat(async () => {
                const game = await GamePage.open(browser, address);
                await game.waitForGame(60000);
                await game.waitForScreen("__LOBBY__");
                if (reach) {
                    await game.script(reach);
                }
                const ms = await game.page.evaluate((count) => {
                    const start = performance.now();
                    Module.zembritScript(`frames ${count}`);
                    return (performance.now() - start) / count;
                }, kFrames);
                await game.page.close();
                return ms;
            });
        }
        return results;
    } finally {
        await browser.close();
    }
}

// The same in the native build offscreen: the run with the frames less the run without.
function nativeFrames() {
    const store = mkdtempSync(join(tmpdir(), "zembrit-bench-"));
    const run = (script) => {
        const start = process.hrtime.bigint();
        execFileSync(nativeProgram, ["--headless", "--assets", assets, "--script", "-", "--prefs",
            join(store, "prefs.sqlite"), "--size", "1082x2402"], {input: script});
        return Number(process.hrtime.bigint() - start) / 1e6;
    };
    const results = {};
    try {
        for (const [name, reach] of Object.entries(kScreens)) {
            const lead = `frames 3\n${reach}\n`;
            results[name] = median([...Array(kRuns).keys()].map(() =>
                (run(`${lead}frames ${kFrames}\n`) - run(lead)) / kFrames));
        }
        return results;
    } finally {
        rmSync(store, {recursive: true, force: true});
    }
}

// Main-thread busy time over kIdleSeconds, in milliseconds, of a page left alone.
async function busyMs(page) {
    const session = await page.createCDPSession();
    await session.send("Performance.enable");
    const task = async () => (await session.send("Performance.getMetrics")).metrics
        .find((metric) => metric.name === "TaskDuration").value;
    const before = await task();
    await sleep(kIdleSeconds * 1000);
    return (await task() - before) * 1000;
}

async function restingLobby(address) {
    const browser = await launch();
    try {
        return await repeat(async () => {
            const game = await GamePage.open(browser, address);
            await game.waitForGame(60000);
            await game.waitForScreen("__LOBBY__");
            await sleep(kSettleMs);
            const ms = await busyMs(game.page);
            await game.page.close();
            return ms;
        });
    } finally {
        await browser.close();
    }
}

const kNaivePage = `data:text/html,<body style="margin:0"><canvas id="c"></canvas><script>
const c = document.getElementById("c"), g = c.getContext("2d");
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
let n = 0;
(function draw() {
  g.fillStyle = "hsl(" + (n++ % 360) + ",80%,60%)"; g.fillRect(0, 0, c.width, c.height);
  requestAnimationFrame(draw);
})();
</script></body>`;

async function naivePage() {
    const browser = await launch();
    try {
        return await repeat(async () => {
            const page = await browser.newPage();
            await page.emulate(kPhone);
            await page.goto(kNaivePage);
            await sleep(kSettleMs);
            const ms = await busyMs(page);
            await page.close();
            return ms;
        });
    } finally {
        await browser.close();
    }
}

const mb = (bytes) => (bytes / 1e6).toFixed(2);
const fixed = (value, digits = 0) => value.toFixed(digits);

async function main() {
    const host = await serve(site);
    try {
        const wasmBytes = host.compressedSize("zembrit.wasm");
        const cold = [];
        for (let i = 0; i < kRuns; i++) {
            cold.push(await firstVisit(host.address, host));
        }
        console.log(`download, first visit (gzip): ${mb(median(cold.map((v) => v.bytes)))} MB, ` +
            `of which zembrit.wasm ${mb(wasmBytes)} MB  (targets 4 and 2.5)`);
        console.log(`first visit to the lobby: ${fixed(median(cold.map((v) => v.ms)))} ms` +
            "  (target 1500)");
        console.log(`second visit to the lobby: ${fixed(await repeat(() =>
            secondVisit(host.address)))} ms  (target 600)`);
        const throttled = await repeat(async () =>
            (await firstVisit(host.address, host, kThrottled)).ms);
        console.log(`first visit at 9 Mbit/s and 170 ms: ${fixed(throttled)} ms  (target 5000)`);
        const web = await webFrames(host.address);
        const native = nativeFrames();
        for (const name of Object.keys(kScreens)) {
            console.log(`frame, ${name}: web ${fixed(web[name], 2)} ms, native ` +
                `${fixed(native[name], 2)} ms, ${fixed(web[name] / native[name], 1)}x  (target 3x)`);
        }
        const resting = await restingLobby(host.address);
        const naive = await naivePage();
        console.log(`resting lobby over ${kIdleSeconds} s: ${fixed(resting)} ms busy, naive ` +
            `60 fps canvas ${fixed(naive)} ms, ${fixed(100 * resting / naive, 1)} %  (target 5 %)`);
    } finally {
        await host.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
