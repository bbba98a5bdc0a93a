// Every screen of the web build at the shapes players hold, in headless Chromium by touch:
//   node shapes-test.mjs SITE_FOLDER SHOTS_FOLDER
// At each shape the lobby, the leaderboard, a question and the story reader are looked at (drawn, no black band at an edge), and the top bars keep to the top of the page.
import {mkdirSync} from "node:fs";
import {join} from "node:path";

import {GamePage, launch, sleep, until} from "./browser.mjs";
import {serve} from "./serve.mjs";

const [site, shots] = process.argv.slice(2);
// Design shapes of 720x1280, 1080x2400 (20:9), 1080x2520 (21:9), 1440x3200 and a 4:3 tablet, as
// CSS pixels and a pixel ratio.
const kShapes = [
    {name: "720x1280", width: 360, height: 640, deviceScaleFactor: 2},
    {name: "1080x2400", width: 360, height: 800, deviceScaleFactor: 3},
    {name: "1080x2520", width: 360, height: 840, deviceScaleFactor: 3},
    {name: "1440x3200", width: 360, height: 800, deviceScaleFactor: 4},
    {name: "1536x2048", width: 768, height: 1024, deviceScaleFactor: 2},
];
const kLobby = "__LOBBY__";
const kGame = "__IN_GAME__";
const kStory = "__FUN_STORY__";
const kPath = {
    play: "0/0",
    story: "0/1",
    top: "0/4",
    topBoard: "8",
    closeTopBoard: "8/1/0",
    gameBack: "7/0",
    storyBack: "0/0",
};
// A pinned top bar starts this close below the page's top, in design pixels (the game's top bar
// 10 below it, the story's 22).
const kTopMargin = 24;

async function atTop(game, shape, path, what) {
    const [, y] = await game.restingRect(path);
    const designPerCss = 1 / Math.min(shape.width / 720, shape.height / 1280);
    if (y < 0 || y * designPerCss > kTopMargin) {
        throw new Error(`${what} starts ${y} px below the top`);
    }
}

async function tour(browser, address, shape) {
    const game = await GamePage.open(browser, address,
        {width: shape.width, height: shape.height, deviceScaleFactor: shape.deviceScaleFactor,
            isMobile: true, hasTouch: true});
    const look = async (screen) => {
        await sleep(600);
        await game.shot(join(shots, `${shape.name}-${screen}.png`));
    };
    await game.waitForGame();
    await game.waitForScreen(kLobby);
    await look("lobby");
    await game.touch(kPath.top);
    await until("the leaderboard", () => game.active(kPath.topBoard));
    await look("leaderboard");
    await game.touch(kPath.closeTopBoard);
    await game.touch(kPath.story);
    await game.waitForScreen(kStory);
    await atTop(game, shape, kPath.storyBack, "the story's top bar");
    await look("story");
    await game.touch(kPath.storyBack);
    await game.waitForScreen(kLobby);
    await game.touch(kPath.play);
    await game.waitForScreen(kGame);
    await atTop(game, shape, kPath.gameBack, "the game's top bar");
    await look("question");
    if (game.errors.length) {
        throw new Error(`the console showed errors: ${game.errors.join("; ")}`);
    }
}

async function main() {
    mkdirSync(shots, {recursive: true});
    const host = await serve(site);
    try {
        for (const shape of kShapes) {
            const started = Date.now();
            // A browser of its own: a first visit each time, as the tour expects.
            const browser = await launch();
            try {
                await tour(browser, host.address, shape);
            } finally {
                await browser.close();
            }
            console.log(`ok - every screen at ${shape.name} (${Date.now() - started} ms)`);
        }
    } finally {
        await host.close();
    }
    console.log("every screen fits every shape");
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
