// The web build played whole in headless Chromium as a phone, by touch:
//   node play-test.mjs SITE_FOLDER QUESTIONS_JSON SHOTS_FOLDER
// A first visit plays a match (a wrong answer, a right one, then wrong ones until the result
// board, whose card goes to the share sheet, else to a download), pages the story reader and
// answers the day's question; the tab killed, a new one finds the profile kept (the lobby's
// opening count, the day's streak, the story, the best score); the page hidden and shown holds
// and resumes the music; a second tab is refused; with the network off a reload still reaches
// the lobby; the exit button says goodbye. Every screen is looked at, and the console must show no error.
import {mkdirSync, readFileSync, readdirSync, rmSync} from "node:fs";
import {join} from "node:path";

import {GamePage, kPhone, launch, sleep, until} from "./browser.mjs";
import {serve} from "./serve.mjs";

const [site, questionsFile, shots] = process.argv.slice(2);
const kLobby = "__LOBBY__";
const kGame = "__IN_GAME__";
const kStory = "__FUN_STORY__";
const kDaily = "__DAILY_QUESTION__";
// Widget paths of the screens' templates.
const kPath = {
    play: "0/0",
    story: "0/1",
    exit: "0/2",
    daily: "1/1",
    dailyBadge: "1/1/1",
    dailyStreak: "1/1/2",
    nickNameEditor: "6",
    nickNameField: "6/0/2",
    nickNameOk: "6/0/1",
    nickNameText: "6/0/2/0",
    nickNameUnderline: "6/0/2/3",
    welcome: "7/0",
    question: "0/0",
    face: "6",
    topBarBack: "7/0",
    answer: (i) => `1/${i}`,
    answerText: (i) => `1/${i}/0`,
    explanation: "3",
    questionBoard: "4",
    nextQuestion: "4/1",
    matchBoard: "5",
    best: "5/4",
    backToLobby: "5/7",
    share: "5/8",
    shareStatus: "5/9/0",
    videoOffer: "10",
    refuseVideo: "10/4",
    storyTitle: "1/1",
    storyBack: "0/0",
    storyPage: "2/0",
    nextStory: "3/0",
};
const kAnswers = 4;
const kDumbTurns = 5;
const kNickName = "Ngọc Ánh";
// How far below the safe area's top edge a pinned top bar may start, in CSS pixels.
const kPinnedMargin = 12;
// Composed by the phone keyboard's input method after it, then committed; then pasted.
const kComposed = " Ơi";
const kPasted = "!";

// Time enough for the page to copy the profile out to the browser's storage.
const kCopyOutMs = 1000;

// The game shows a text with its first letter as a capital.
const shown = (text) => text.charAt(0).toLocaleUpperCase("vi") + text.slice(1);
const bank = new Map(JSON.parse(readFileSync(questionsFile, "utf8")).Items
    .map((item) => [shown(item.cauhoi), shown(item[item.dapandung])]));

function check(condition, what) {
    if (!condition) {
        throw new Error(what);
    }
}

async function step(name, work) {
    const started = Date.now();
    await work();
    console.log(`ok - ${name} (${Date.now() - started} ms)`);
}

async function look(game, name) {
    await game.shot(join(shots, `${name}.png`));
}

// A key of a phone's keyboard: it names the key but no place on a keyboard (no `code`), which SDL
// alone would not know.
async function pressPhoneKey(session, key, keyCode) {
    for (const type of ["keyDown", "keyUp"]) {
        await session.send("Input.dispatchKeyEvent",
            {type, key, code: "", windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode});
    }
}

// Copies `text` to the clipboard and pastes it into the focused keyboard field with Ctrl+V.
async function paste(game, session, text) {
    await game.page.evaluate((copied) => {
        const field = document.activeElement;
        const source = document.createElement("textarea");
        source.value = copied;
        document.body.appendChild(source);
        source.select();
        document.execCommand("copy");
        source.remove();
        field.focus({preventScroll: true});
    }, text);
    const key = {key: "v", code: "KeyV", modifiers: 2, windowsVirtualKeyCode: 86};
    await session.send("Input.dispatchKeyEvent", {type: "keyDown", ...key, commands: ["paste"]});
    await session.send("Input.dispatchKeyEvent", {type: "keyUp", ...key});
}

// A regular's lobby asks for a nickname: put off with nothing typed, it asks again next time.
async function putOffTheNickname(game) {
    await sleep(300);
    if (await game.active(kPath.nickNameEditor)) {
        await game.touch(kPath.nickNameOk);
        await until("the editor put off", async () => !(await game.active(kPath.nickNameEditor)));
    }
}

// The answers on screen: which is right, by the bank, and which are wrong.
async function answers(game) {
    const question = await game.text(kPath.question);
    const right = bank.get(question);
    check(right !== undefined, `the question "${question}" is not in the bank`);
    const texts = [];
    for (let i = 0; i < kAnswers; i++) {
        texts.push(shown(await game.text(kPath.answerText(i))));
    }
    const rightAt = texts.indexOf(right);
    check(rightAt >= 0, `no answer on screen reads "${right}": ${texts.join(" / ")}`);
    return {rightAt, wrongAt: [...texts.keys()].filter((i) => i !== rightAt)};
}

// The last dumb turn's wrong answer goes straight to the video offer or the result board.
async function answerWrong(game, at) {
    await game.touch(kPath.answer(at));
    await until("the explanation of a wrong answer", async () =>
        await game.active(kPath.explanation) || await game.active(kPath.videoOffer) ||
        game.active(kPath.matchBoard));
}

async function waitForExplanationToGo(game) {
    await until("the explanation to go", async () => !(await game.active(kPath.explanation)));
}

async function answerRight(game, at) {
    await game.touch(kPath.answer(at));
    await until("the board of a right answer", () => game.active(kPath.questionBoard));
}

async function nextQuestion(game) {
    await game.touch(kPath.nextQuestion);
    await until("the next question", async () => !(await game.active(kPath.questionBoard)));
}

// Wrong answers until the dumb turns run out, refusing the video if one is offered: the match's
// result board.
async function loseTheRest(game, turnsLeft) {
    while (turnsLeft > 0) {
        const {rightAt, wrongAt} = await answers(game);
        for (const at of wrongAt) {
            await answerWrong(game, at);
            turnsLeft--;
            if (turnsLeft === 0) {
                break;
            }
            await waitForExplanationToGo(game);
        }
        if (turnsLeft > 0) {
            await answerRight(game, rightAt);
            await nextQuestion(game);
        }
    }
    const shown = await until("the video offer or the result board", async () => {
        if (await game.active(kPath.videoOffer)) {
            return "offer";
        }
        return (await game.active(kPath.matchBoard)) ? "board" : undefined;
    });
    if (shown === "offer") {
        await game.touch(kPath.refuseVideo);
    }
    await until("the result board", () => game.active(kPath.matchBoard));
    await until("the result board's buttons", () => game.active(kPath.backToLobby));
}

// The result board's way back. The demo networks' ads, which may come over the board or on the
// way, are watched to their end.
async function backToLobby(game) {
    await until("the lobby", async () => {
        if ((await game.script("ads state")).trim() !== "none") {
            await game.script("ads finish");
            return false;
        }
        if ((await game.screen()) === kLobby) {
            return true;
        }
        if (await game.active(kPath.backToLobby)) {
            await game.touch(kPath.backToLobby);
            await sleep(300);
        }
        return false;
    });
}

// The page's share sheet stood in for: what it is handed is recorded, with whether the tap that
// asked for it still counted, as a real one asks; `canShare` gone, where files are not shared.
async function standInShareSheet(game, sharesFiles) {
    await game.page.evaluate((files) => {
        window.zembritShared = [];
        navigator.canShare = files ? (data) => Boolean(data && data.files) : undefined;
        navigator.share = async (data) => {
            const [file] = data.files;
            window.zembritShared.push({name: file.name, type: file.type, size: file.size,
                title: data.title, text: data.text, tapped: navigator.userActivation.isActive});
        };
    }, sharesFiles);
}

// The downloads the browser starts from now on, into `folder`: their file names as they come.
async function watchDownloads(game, folder) {
    rmSync(folder, {recursive: true, force: true});
    mkdirSync(folder, {recursive: true});
    const session = await game.page.createCDPSession();
    const started = [];
    session.on("Browser.downloadWillBegin", (event) => started.push(event.suggestedFilename));
    await session.send("Browser.setDownloadBehavior",
        {behavior: "allow", downloadPath: folder, eventsEnabled: true});
    return started;
}

const kCardName = /^zembrit-\d{4}-\d{2}-\d{2}\.png$/;
const kPngSignature = "89504e470d0a1a0a";

async function audioState(game) {
    return game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ?
        Module.SDL2.audioContext.state : "none");
}

async function visibility(game) {
    return game.page.evaluate(() => document.visibilityState);
}

async function main() {
    mkdirSync(shots, {recursive: true});
    const host = await serve(site);
    const browser = await launch();
    const errors = [];
    let game;
    let best;
    let storyTitle;
    try {
        game = await GamePage.open(browser, host.address);

        await step("the first visit reaches the lobby", async () => {
            await game.waitForGame();
            await game.waitForScreen(kLobby);
            await sleep(500);
            check(!(await game.active(kPath.nickNameEditor)), "a first visit asks for a nickname");
            await look(game, "lobby");
        });

        await step("turned on its side and back, the lobby fills the page", async () => {
            for (const [width, height, name] of [[kPhone.viewport.height,
                kPhone.viewport.width, "lobby-turned"], [kPhone.viewport.width,
                kPhone.viewport.height, "lobby-upright"]]) {
                await game.page.setViewport({...kPhone.viewport, width, height,
                    isLandscape: width > height});
                await until("the canvas to follow", () => game.page.evaluate((w, h) => {
                    const canvas = document.getElementById("canvas");
                    return canvas.clientWidth === w && canvas.clientHeight === h;
                }, width, height));
                await sleep(500);
                await look(game, name);
            }
        });

        // Headless Chromium lets a page sound before any gesture; a phone's browser holds it, as
        // held here, and the page lets it go at the first tap.
        await step("a tap starts a match and lets the held sound go", async () => {
            await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
            await game.touch(kPath.play);
            await game.waitForScreen(kGame);
            await until("the sound to start", async () => (await audioState(game)) === "running");
            await sleep(1000);
            await look(game, "game");
        });

        await step("a notch's safe area keeps the top bar inside it", async () => {
            const notch = 40;
            const topOf = async () => (await game.dump(kPath.topBarBack)).rect[1];
            const without = await topOf();
            await game.page.evaluate((px) => {
                document.getElementById("safe-area").style.paddingTop = `${px}px`;
                window.dispatchEvent(new Event("resize"));
            }, notch);
            await until("the top bar to keep below the notch", async () => {
                const top = await topOf();
                return top >= notch && top < notch + kPinnedMargin;
            });
            await look(game, "game-notch");
            await game.page.evaluate(() => {
                document.getElementById("safe-area").style.paddingTop = "";
                window.dispatchEvent(new Event("resize"));
            });
            await until("the top bar back at the top", async () => (await topOf()) === without);
        });

        await step("a punch is felt: the phone pulses", async () => {
            await game.page.evaluate(() => {
                window.zembritPulses = [];
                navigator.vibrate = (ms) => window.zembritPulses.push(ms) > 0;
            });
            await game.touch(kPath.face);
            await until("the pulse", () => game.page.evaluate(() =>
                window.zembritPulses.length === 1));
        });

        await step("a wrong answer, then the right one, by touch", async () => {
            const {rightAt, wrongAt} = await answers(game);
            await answerWrong(game, wrongAt[0]);
            await look(game, "wrong-answer");
            await waitForExplanationToGo(game);
            await answerRight(game, rightAt);
            await look(game, "right-answer");
            await nextQuestion(game);
        });

        await step("wrong answers to the result board", async () => {
            await loseTheRest(game, kDumbTurns - 1);
            best = await game.text(kPath.best);
            await look(game, "result-board");
        });

        await step("the board's card goes to the share sheet, else it is downloaded", async () => {
            await standInShareSheet(game, true);
            await game.touch(kPath.share);
            const shared = await until("the card at the share sheet", () =>
                game.page.evaluate(() => window.zembritShared[0]));
            check(kCardName.test(shared.name), `the card is named ${shared.name}`);
            check(shared.type === "image/png" && shared.size > 10000,
                `the card is ${shared.type} of ${shared.size} bytes`);
            check(shared.title === "Zembrit" && shared.text.includes("Zembrit"),
                `the card goes with "${shared.title}": "${shared.text}"`);
            check(shared.tapped, "the share sheet was asked for after the tap stopped counting");
            await until("the board to say so", async () =>
                (await game.text(kPath.shareStatus)) === "Khoe đi nào! Chọn nơi gửi ảnh nhé.");
            await look(game, "result-board-shared");

            const folder = join(shots, "downloads");
            const started = await watchDownloads(game, folder);
            await standInShareSheet(game, false);
            await game.touch(kPath.share);
            const name = await until("the card's download", async () => started[0]);
            check(kCardName.test(name), `the download is named ${name}`);
            await until("the board to say so", async () =>
                (await game.text(kPath.shareStatus)) === `Đã tải ảnh về máy: ${name}`);
            const file = await until("the downloaded file", async () =>
                readdirSync(folder).find((entry) => entry === name));
            const bytes = await until("the whole file", async () => {
                const read = readFileSync(join(folder, file));
                return read.length > 10000 && read;
            });
            check(bytes.subarray(0, 8).toString("hex") === kPngSignature, "the download is no PNG");
            check(await game.page.evaluate(() => window.zembritShared.length === 0),
                "a browser that shares no files was offered the share sheet");
            await look(game, "result-board-downloaded");
            await backToLobby(game);
        });

        await step("the story reader pages once", async () => {
            await game.touch(kPath.story);
            await game.waitForScreen(kStory);
            const first = await game.text(kPath.storyTitle);
            await until("the story read to its end", async () => {
                if (await game.active(kPath.nextStory)) {
                    return true;
                }
                await game.swipeUp(kPath.storyPage);
                return false;
            });
            await game.touch(kPath.nextStory);
            storyTitle = await until("the next story",
                async () => {
                    const title = await game.text(kPath.storyTitle);
                    return title !== first ? title : undefined;
                });
            await sleep(500);
            await look(game, "story");
        });

        await step("the day's question answered right by touch starts a streak", async () => {
            await game.touch(kPath.storyBack);
            await game.waitForScreen(kLobby);
            await putOffTheNickname(game);
            check(await game.active(kPath.dailyBadge), "today's question does not wait");
            await game.touch(kPath.daily);
            await game.waitForScreen(kDaily);
            const {rightAt} = await answers(game);
            await game.touch(kPath.answer(rightAt));
            await until("the day's result", () => game.active(kPath.questionBoard));
            await look(game, "daily-result");
            await game.touch(kPath.nextQuestion);
            await game.waitForScreen(kLobby);
            await putOffTheNickname(game);
            check(!(await game.active(kPath.dailyBadge)), "the badge stays after the day's play");
            check((await game.text(kPath.dailyStreak)).startsWith("Chuỗi [b]1[/b]"),
                "no streak shown");
            await look(game, "lobby-streak");
        });

        // The tab killed (its renderer crashed) a moment after the last change, as a phone kills
        // a tab it needs the memory of; a new tab finds what was kept.
        await step("a killed tab keeps the lobby's opening count and the day's streak", async () => {
            errors.push(...game.errors);
            await sleep(kCopyOutMs);
            const session = await game.page.createCDPSession();
            const crashed = new Promise((resolve) => game.page.once("error", resolve));
            session.send("Page.crash").catch(() => {});
            await crashed;
            game = await GamePage.open(browser, host.address);
            await game.waitForGame();
            await game.waitForScreen(kLobby);
            check(await game.active(kPath.nickNameEditor), "the lobby's opening count was lost");
            check(await game.active(kPath.dailyStreak) && !(await game.active(kPath.dailyBadge)),
                "the day's streak was lost");
        });

        await step("the phone's keyboard types, composes and submits a nickname", async () => {
            await game.touch(kPath.nickNameField);
            await until("the keyboard to open", () => game.page.evaluate(() =>
                document.activeElement === document.getElementById("keyboard")));
            const session = await game.page.createCDPSession();
            await game.page.keyboard.sendCharacter(`${kNickName}x`);
            await pressPhoneKey(session, "Backspace", 8);
            await session.send("Input.imeSetComposition",
                {text: kComposed, selectionStart: kComposed.length, selectionEnd: kComposed.length});
            await until("the composition shown underlined", async () =>
                await game.text(kPath.nickNameText) === kNickName + kComposed &&
                game.active(kPath.nickNameUnderline));
            await look(game, "nickname");
            await session.send("Input.insertText", {text: kComposed});
            await until("the composition committed", async () =>
                !(await game.active(kPath.nickNameUnderline)));
            await paste(game, session, kPasted);
            await until("the paste typed", async () =>
                await game.text(kPath.nickNameText) === kNickName + kComposed + kPasted);
            await pressPhoneKey(session, "Enter", 13);
            await until("the welcome by name", async () =>
                (await game.text(kPath.welcome)).includes(kNickName + kComposed + kPasted));
            check(await game.page.evaluate(() =>
                document.activeElement !== document.getElementById("keyboard")),
            "the keyboard stays open after the editor closed");
        });

        await step("the profile kept the story and the best score", async () => {
            await game.touch(kPath.story);
            await game.waitForScreen(kStory);
            check(await game.text(kPath.storyTitle) === storyTitle, "the story position was lost");
            await game.script("key back");
            await game.waitForScreen(kLobby);
            await game.touch(kPath.play);
            await game.waitForScreen(kGame);
            await loseTheRest(game, kDumbTurns);
            check(await game.text(kPath.best) === best, `the best score was lost: ${best}`);
            await backToLobby(game);
        });

        await step("hidden, the music is held; shown, it goes on; a second tab is refused",
            async () => {
                await game.script("sounds");
                const second = await GamePage.open(browser, host.address);
                await until("the first tab hidden", async () =>
                    (await visibility(game)) === "hidden");
                await until("the second tab refused", () => second.page.evaluate(() =>
                    !document.getElementById("notice").hidden &&
                    document.getElementById("notice-text").textContent.includes("thẻ khác")));
                check(await audioState(game) === "suspended", "sound goes on in a hidden page");
                await look(second, "second-tab");
                errors.push(...second.errors);
                await second.page.close();
                await game.page.bringToFront();
                await until("the first tab shown", async () =>
                    (await visibility(game)) === "visible");
                await until("the sound back", async () => (await audioState(game)) === "running");
                const sounds = await game.script("sounds");
                check(/music pause.*music resume/s.test(sounds),
                    `the music was not held and resumed: "${sounds.trim()}"`);
            });

        await step("offline, a reload still reaches the lobby", async () => {
            await game.page.evaluate(() => navigator.serviceWorker.ready);
            errors.push(...game.errors);
            game.errors = [];
            await game.page.setOfflineMode(true);
            await game.page.reload();
            await game.waitForGame();
            await game.waitForScreen(kLobby);
            await sleep(500);
            await look(game, "offline-lobby");
            await game.page.setOfflineMode(false);
        });

        await step("the exit button closes the game and offers it again", async () => {
            await game.touch(kPath.exit);
            await until("the goodbye", () => game.page.evaluate(() =>
                !document.getElementById("notice").hidden &&
                document.getElementById("notice-text").textContent.startsWith("Hẹn gặp lại")));
            await look(game, "goodbye");
        });
        errors.push(...game.errors);
        check(errors.length === 0, `the console showed errors:\n${errors.join("\n")}`);
    } catch (error) {
        if (game) {
            await game.page.screenshot({path: join(shots, "failed.png")}).catch(() => {});
            console.error(`the page at the failure: ${join(shots, "failed.png")}`);
        }
        throw error;
    } finally {
        await browser.close();
        await host.close();
    }
}

main().then(() => console.log("the web build plays whole"), (error) => {
    console.error(`not ok - ${error.message}`);
    process.exitCode = 1;
});
