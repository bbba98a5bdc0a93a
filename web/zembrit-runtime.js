// Runs inside the game's runtime, before its main (emcc --pre-js): what the page needs done with
// the runtime's own file system.
//
// The profile: SDL keeps the player's folder under /libsdl, which lives in IndexedDB (IDBFS). It is
// read in before main opens the store, and copied out whenever the store has written
// (Module.zembritPersist, from the game after each frame's commit, at the background and at
// close): one copy at a time, in one IndexedDB transaction, so a tab killed at any moment keeps
// the last whole copy. Storage refused (a private window, a full quota) never stops the game: it
// plays on the copy in memory, and the console says so once.
//
// A script passed by the page (Module.zembritScriptText) is written to /script.zs for --script.
"use strict";

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
    var folder = "/libsdl";
    var copying = false;
    var again = false;
    var said = false;

    function sayOnce(what, error) {
        if (!said) {
            said = true;
            console.warn("Zembrit: the browser's storage " + what + " (" + error +
                         "); the game plays on a copy in memory");
        }
    }

    function copyOut() {
        if (copying) {
            again = true;
            return;
        }
        copying = true;
        FS.syncfs(false, function (error) {
            copying = false;
            if (error) {
                sayOnce("does not take the profile", error);
            }
            if (again) {
                again = false;
                copyOut();
            }
        });
    }

    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency("zembrit-profile");
    FS.syncfs(true, function (error) {
        if (error) {
            sayOnce("cannot be read", error);
        } else {
            Module["zembritPersist"] = copyOut;
        }
        removeRunDependency("zembrit-profile");
    });

    if (Module["zembritScriptText"] !== undefined) {
        FS.writeFile("/script.zs", Module["zembritScriptText"]);
    }
});
