// The page around the game: it holds the profile for this tab alone, downloads the game with a
// progress bar, sizes the canvas to the visual viewport, unlocks sound at the first tap, opens the
// phone's keyboard for the game's text field, and says what the game cannot (another tab has it,
// it was closed, it failed). Everything the player sees here is Vietnamese, like the game.
"use strict";

(function () {
    const kProfileLock = "zembrit-profile";
    const kFiles = {script: "zembrit.js", wasm: "zembrit.wasm", data: "zembrit.data"};
    const kTexts = {
        elsewhere: "Zembrit đang mở ở một thẻ khác. Hãy chơi tiếp ở thẻ đó, hoặc đóng thẻ đó rồi thử lại.",
        retry: "Thử lại",
        closed: "Hẹn gặp lại nhé! Zembrit đã đóng.",
        again: "Chơi tiếp",
        failed: "Ôi, Zembrit gặp lỗi và phải dừng lại.",
        reload: "Tải lại",
        unsupported: "Trình duyệt này chưa chạy được Zembrit. Hãy thử một trình duyệt mới hơn.",
    };
    // What the page's address may pass on to the game's command line.
    const kPassedFlags = {seed: "--seed", today: "--today", net: "--net"};

    const canvas = document.getElementById("canvas");
    const keyboard = document.getElementById("keyboard");
    const loading = document.getElementById("loading");
    const loadingFill = document.getElementById("loading-fill");
    let releaseProfile = () => {};

    function showNotice(text, button, action) {
        const notice = document.getElementById("notice");
        const pressed = document.getElementById("notice-button");
        document.getElementById("notice-text").textContent = text;
        pressed.textContent = button;
        pressed.onclick = action;
        loading.hidden = true;
        notice.hidden = false;
    }

    function reload() {
        location.reload();
    }

    // The canvas covers the visual viewport; SDL reads its CSS size on a resize and draws at the
    // device's pixel ratio.
    function fitCanvas() {
        const view = window.visualViewport;
        const width = `${Math.round(view ? view.width : window.innerWidth)}px`;
        const height = `${Math.round(view ? view.height : window.innerHeight)}px`;
        if (canvas.style.width === width && canvas.style.height === height) {
            return false;
        }
        canvas.style.width = width;
        canvas.style.height = height;
        return true;
    }

    function followViewport() {
        fitCanvas();
        window.addEventListener("resize", fitCanvas);
        // The visual viewport also changes without a window resize (a phone's keyboard, its
        // address bar): SDL hears of it as a resize.
        if (window.visualViewport) {
            window.visualViewport.addEventListener("resize", () => {
                if (fitCanvas()) {
                    window.dispatchEvent(new Event("resize"));
                }
            });
        }
        canvas.addEventListener("contextmenu", (event) => event.preventDefault());
        document.addEventListener("gesturestart", (event) => event.preventDefault());
    }

    // Browsers start sound only after a gesture; the mixer has been playing into a held context,
    // so the music starts at the first tap if it should be playing then. A hidden page holds it.
    function unlockSound() {
        let gestured = false;
        const context = () => Module.SDL2 && Module.SDL2.audioContext;
        const unlock = () => {
            gestured = true;
            const audio = context();
            if (audio && audio.state === "suspended" && !document.hidden) {
                audio.resume();
            }
        };
        for (const type of ["pointerup", "touchend", "mousedown", "keydown"]) {
            document.addEventListener(type, unlock, {capture: true, passive: true});
        }
        document.addEventListener("visibilitychange", () => {
            const audio = context();
            if (!audio) {
                return;
            }
            if (document.hidden) {
                audio.suspend();
            } else if (gestured) {
                audio.resume();
            }
        });
    }

    // The game's text field, on a phone: its keyboard opens for a focused element, and its input
    // methods (Vietnamese is typed through one) send composed text, not key presses. What this
    // field gets goes to the game as typed text and backspaces; SDL takes the key presses of a
    // desktop keyboard itself and keeps them from reaching the field.
    function bridgeKeyboard() {
        let composing = false;
        const typed = (text) => {
            if (text) {
                Module.ccall("zembrit_text_typed", null, ["string"], [text]);
            }
        };
        keyboard.addEventListener("compositionstart", () => {
            composing = true;
        });
        keyboard.addEventListener("compositionend", (event) => {
            composing = false;
            typed(event.data);
            keyboard.value = "";
        });
        keyboard.addEventListener("input", (event) => {
            if (composing) {
                return;
            }
            if (event.inputType === "deleteContentBackward") {
                Module.ccall("zembrit_text_erased", null, [], []);
            } else {
                typed(event.data !== null ? event.data : keyboard.value);
            }
            keyboard.value = "";
        });
        Module.zembritKeyboard = (open) => {
            if (open) {
                keyboard.focus({preventScroll: true});
            } else {
                keyboard.blur();
            }
        };
    }

    // The file's bytes, telling `progress` how many have come of how many.
    async function download(file, progress) {
        const response = await fetch(file);
        if (!response.ok) {
            throw new Error(`${file}: ${response.status} ${response.statusText}`);
        }
        const total = Number(response.headers.get("Content-Length")) || 0;
        if (!response.body) {
            const bytes = await response.arrayBuffer();
            progress(bytes.byteLength, bytes.byteLength);
            return bytes;
        }
        const reader = response.body.getReader();
        const chunks = [];
        let received = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) {
                break;
            }
            chunks.push(value);
            received += value.length;
            progress(received, Math.max(total, received));
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes.buffer;
    }

    function showProgress(files) {
        let received = 0;
        let total = 0;
        for (const file of Object.values(files)) {
            received += file.received;
            total += file.total;
        }
        const share = total > 0 ? received / total : 0;
        loadingFill.style.width = `${Math.max(4, Math.round(share * 100))}%`;
        loading.setAttribute("aria-valuenow", String(Math.round(share * 100)));
    }

    async function downloadGame() {
        const counts = {wasm: {received: 0, total: 0}, data: {received: 0, total: 0}};
        const counted = (name) => (received, total) => {
            counts[name] = {received, total};
            showProgress(counts);
        };
        const [wasm, data] = await Promise.all(
            [download(kFiles.wasm, counted("wasm")), download(kFiles.data, counted("data"))]);
        return {wasm, data};
    }

    async function scriptFromAddress(params) {
        const address = params.get("script");
        if (address === null) {
            return undefined;
        }
        const response = await fetch(new URL(address, location.href));
        if (!response.ok) {
            throw new Error(`the script ${address}: ${response.status}`);
        }
        return response.text();
    }

    function commandLine(params, script) {
        // The page is the window: SDL must not ask the browser for full screen.
        const args = ["--windowed"];
        for (const [name, flag] of Object.entries(kPassedFlags)) {
            if (params.has(name)) {
                args.push(flag, params.get(name));
            }
        }
        if (script !== undefined) {
            args.push("--script", "/script.zs");
        }
        return args;
    }

    // The game's failures and a script's verdict are errors; its log is information.
    function printError(line) {
        if (line.startsWith("zembrit:") || line.startsWith("script:")) {
            console.error(line);
        } else {
            console.info(line);
        }
    }

    function failed(what) {
        console.error(`Zembrit: ${what}`);
        releaseProfile();
        showNotice(kTexts.failed, kTexts.reload, reload);
    }

    async function startGame() {
        const params = new URLSearchParams(location.search);
        const [files, script] = await Promise.all([downloadGame(), scriptFromAddress(params)]);
        window.Module = Object.assign(window.Module || {}, {
            canvas,
            arguments: commandLine(params, script),
            wasmBinary: files.wasm,
            getPreloadedPackage: () => files.data,
            zembritScriptText: script,
            print: (line) => console.log(line),
            printErr: printError,
            onAbort: (what) => failed(`stopped: ${what}`),
            onExit: (status) => {
                document.documentElement.dataset.zembritExit = String(status);
                releaseProfile();
            },
            onFramesStopped: () => {
                releaseProfile();
                showNotice(kTexts.closed, kTexts.again, reload);
            },
            postRun: [() => requestAnimationFrame(() => {
                loading.hidden = true;
            })],
        });
        const game = document.createElement("script");
        game.src = kFiles.script;
        game.onerror = () => failed(`cannot load ${kFiles.script}`);
        document.body.appendChild(game);
    }

    // One tab plays a profile at a time, as one game on the desktop: the others say so.
    function holdProfile(start) {
        if (!navigator.locks) {
            console.info("Zembrit: this browser has no Web Locks; a second tab is not held back");
            start();
            return;
        }
        navigator.locks.request(kProfileLock, {ifAvailable: true}, (lock) => {
            if (!lock) {
                showNotice(kTexts.elsewhere, kTexts.retry, reload);
                return undefined;
            }
            start();
            return new Promise((resolve) => {
                releaseProfile = resolve;
            });
        });
    }

    function keepOffline() {
        if ("serviceWorker" in navigator) {
            navigator.serviceWorker.register("sw.js").catch((error) =>
                console.info(`Zembrit: no offline copy (${error.message})`));
        }
    }

    if (typeof WebAssembly !== "object") {
        showNotice(kTexts.unsupported, kTexts.reload, reload);
        return;
    }
    window.addEventListener("error", (event) => failed(event.message));
    window.addEventListener("unhandledrejection", (event) => failed(String(event.reason)));
    window.Module = {};
    followViewport();
    unlockSound();
    bridgeKeyboard();
    keepOffline();
    holdProfile(() => startGame().catch((error) => failed(error.message)));
})();
