// The page around Velumark's web build: it starts the program (velumark.js and
// its wasm) with drive C: kept in the browser's storage, shows the program's
// screen in the canvas, hands it the pen and the keys, and offers the page's own
// controls (Open from computer, Download) and the print preview. The program's
// side of each call is host/display/web/page_display.cpp.
"use strict";

(() => {
    const kWidth = 640, kHeight = 400;
    // The inputs' kinds, as page_display.cpp numbers them.
    const kDown = 1, kMove = 2, kUp = 3, kKeyName = 4, kCharacter = 5, kResize = 7, kLeave = 8;
    const kStore = "/store", kDrive = "/store/C", kState = "/store/state";
    const kPrinterFile = "PRINTER.PRN";
    const kPictureKey = "velumark.picture";

    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d", { alpha: false });
    const status = document.getElementById("status");
    const started = performance.now();

    // What the test and the curious may read: when the first frame was painted,
    // how many were, and when the last was; the screen's scale in device pixels;
    // the inputs not yet taken, and whether the program waits with nothing in
    // hand; whether unsaved changes have their recovery copy; and, while
    // `latencies` is an array, the time from each pen input to the frame after it.
    const measures = { firstFrameMs: null, frames: 0, lastFrameMs: null, inputs: 0, latencies: null, scale: null };
    Object.defineProperty(measures, "pending", { get: () => queue.length });
    Object.defineProperty(measures, "atRest", { get: () => atRest });
    Object.defineProperty(measures, "copyKept", { get: () => unsaved && latestCopy !== null });
    Object.defineProperty(measures, "unsaved", { get: () => unsaved });
    window.velumark = measures;
    let inkSince = null;

    function problem(text) {
        const p = document.getElementById("problem");
        p.textContent = text;
        p.hidden = false;
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        canvas.hidden = true;
        problem("Velumark needs WebAssembly, which this browser does not offer or has turned off. " +
                "A current Firefox, Chrome, Edge or Safari runs it.");
        return;
    }

    let module = null;
    let persistent = true;   // drive C: is in the browser's storage
    let unsaved = false;     // the picture has changes no save holds
    let latestCopy = null;   // the picture as a save would write it, while unsaved
    let pictureStrip = "";   // the picture's DOS path, as the title strip names it
    let ended = false;
    let ending = false;      // the program has begun to end
    let askedAlready = false;

    // --- Input -----------------------------------------------------------------

    const queue = [];
    let waiter = null;
    let atRest = false;      // the program waits for input with nothing in hand
    const restTasks = [];    // the page's own work that waits for that
    function push(input, since) {
        if (ended) return;
        queue.push(input);
        measures.inputs++;
        const inked = input.kind === kDown || input.kind === kMove;
        if (inked && since !== undefined && measures.latencies && inkSince === null) inkSince = since;
        if (waiter) waiter();
    }

    let activePointer = null;
    function at(e) {
        const box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
        return { x: Math.floor((e.clientX - box.left) * ratio), y: Math.floor((e.clientY - box.top) * ratio) };
    }
    function pen(kind, e, since) {
        const p = at(e);
        push({ kind, x: p.x, y: p.y }, since === undefined ? e.timeStamp : since);
    }
    let shift = 0;
    function noteModifiers(e) {
        shift = (e.shiftKey ? 0x02 : 0) | (e.ctrlKey ? 0x04 : 0) | (e.altKey ? 0x08 : 0);
    }

    // Pen, finger and mouse alike: the first pointer down draws, with the pointer
    // captured so that a stroke leaving the canvas goes on; a second finger is
    // ignored until the first lifts.
    canvas.addEventListener("pointerdown", (e) => {
        e.preventDefault();
        noteModifiers(e);
        if (activePointer !== null || e.button !== 0) return;
        activePointer = e.pointerId;
        try {
            canvas.setPointerCapture(e.pointerId);
        } catch (error) {
            // A pointer the browser no longer tracks draws uncaptured.
        }
        canvas.focus({ preventScroll: true });
        pen(kDown, e);
    });
    canvas.addEventListener("pointermove", (e) => {
        noteModifiers(e);
        if (activePointer !== null && e.pointerId !== activePointer) return;
        // Every position the browser saw since the last event, not only the last.
        const all = activePointer !== null && e.getCoalescedEvents ? e.getCoalescedEvents() : [];
        for (const one of all.length ? all : [e]) pen(kMove, one, e.timeStamp);
    });
    function lift(e) {
        if (e.pointerId !== activePointer) return;
        activePointer = null;
        pen(kUp, e);
    }
    canvas.addEventListener("pointerup", lift);
    canvas.addEventListener("pointercancel", lift);
    canvas.addEventListener("pointerleave", (e) => {
        if (activePointer === null) push({ kind: kLeave });
    });
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());

    // Keys by the names the program's scripts use; characters as themselves.
    const kNames = {
        Enter: "Enter", Escape: "Esc", Backspace: "Backspace", Tab: "Tab", ArrowUp: "Up", ArrowDown: "Down",
        ArrowLeft: "Left", ArrowRight: "Right", Home: "Home", End: "End", PageUp: "PgUp", PageDown: "PgDn",
        Delete: "Del", Insert: "Ins",
    };
    for (let n = 1; n <= 10; ++n) kNames["F" + n] = "F" + n;
    document.addEventListener("keydown", (e) => {
        noteModifiers(e);
        if (ended || e.target instanceof HTMLButtonElement || e.target instanceof HTMLInputElement) return;
        let input = null;
        if (e.altKey && !e.ctrlKey && /^Key[A-Z]$/.test(e.code)) input = { kind: kKeyName, name: "Alt-" + e.code[3] };
        else if (kNames[e.key]) input = { kind: kKeyName, name: kNames[e.key] };
        else if ([...e.key].length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey)
            input = { kind: kCharacter, code: e.key.codePointAt(0) };
        if (!input) return;
        // F1 is the program's Help, not the browser's; Alt shortcuts are the
        // program's menus, Tab and Backspace its own.
        e.preventDefault();
        push(input);
    });
    document.addEventListener("keyup", noteModifiers);

    // The screen at the largest whole scale of device pixels that fits the desk;
    // again when the window's size or its pixel ratio changes.
    const desk = document.getElementById("desk");
    function resized() {
        const ratio = window.devicePixelRatio || 1;
        for (let i = queue.length - 1; i >= 0; --i) if (queue[i].kind === kResize) queue.splice(i, 1);
        push({ kind: kResize, x: Math.floor(desk.clientWidth * ratio), y: Math.floor(desk.clientHeight * ratio) });
    }
    window.addEventListener("resize", resized);
    (function watchRatio() {
        matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
            resized();
            watchRatio();
        }, { once: true });
    })();

    // --- Frames ----------------------------------------------------------------

    let framePixels = null;
    let painting = false;
    function paint() {
        painting = false;
        context.putImageData(new ImageData(framePixels(), kWidth, kHeight), 0, 0);
        const now = performance.now();
        if (measures.firstFrameMs === null) measures.firstFrameMs = now - started;
        measures.frames++;
        measures.lastFrameMs = now;
        if (inkSince !== null && measures.latencies) measures.latencies.push(now - inkSince);
        inkSince = null;
    }

    // --- Files -----------------------------------------------------------------

    let flushing = Promise.resolve();
    function flush() {
        if (!persistent) return Promise.resolve(1);
        flushing = flushing.then(() => new Promise((done) => module.FS.syncfs(false, (error) => done(error ? 0 : 1))));
        return flushing;
    }

    // A path as the strip names it, made whole: on drive C:, from its root (the
    // program's folder).
    function wholePath(dosPath) {
        if (/^[A-Za-z]:\\/.test(dosPath)) return dosPath;
        return dosPath.startsWith("\\") ? "C:" + dosPath : "C:\\" + dosPath;
    }

    // The host path of a DOS path on drive C:, each name found without regard to
    // case as the program finds it; null when there is no such file.
    function hostPath(dosPath) {
        const m = /^C:\\(.*)$/i.exec(wholePath(dosPath));
        if (!m) return null;
        let path = kDrive;
        for (const name of m[1].split("\\").filter(Boolean)) {
            let entries;
            try {
                entries = module.FS.readdir(path);
            } catch (e) {
                return null;
            }
            const found = entries.find((entry) => entry.toUpperCase() === name.toUpperCase());
            if (!found) return null;
            path += "/" + found;
        }
        return path === kDrive ? null : path;
    }

    // The picture last saved or opened is the one a reload or the next visit opens.
    function rememberPicture() {
        const path = hostPath(pictureStrip);
        if (path && module.FS.isFile(module.FS.stat(path).mode))
            localStorage.setItem(kPictureKey, wholePath(pictureStrip));
    }

    function offer(bytes, name) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    function pictureName() {
        const name = pictureStrip.split("\\").pop();
        return name || "NONAME.PCX";
    }

    // Download: the picture as Save would write it now: while there are unsaved
    // changes the newest copy the program handed over, else its file.
    // The copy is a PCX file whatever the picture's own kind: it goes under the
    // picture's name made .PCX.
    // It is done when the program is at rest, so that a save or a change under way
    // has told the page where the picture stands.
    function download() {
        if (unsaved && latestCopy) return offer(latestCopy, pictureName().replace(/(\.[^.]*)?$/, ".PCX"));
        const path = hostPath(pictureStrip);
        if (!path) {
            status.textContent = "Nothing to download yet: draw, or save the picture first.";
            return;
        }
        offer(module.FS.readFile(path), pictureName());
    }
    document.getElementById("download").addEventListener("click", () => atRest ? download() : restTasks.push(download));

    // A DOS name for a file's name: 8.3, upper case, of the letters, digits and
    // the few signs DOS names take ("my star.png" is MYSTAR.PNG).
    function dosName(name) {
        const clean = (text) => text.toUpperCase().replace(/[^A-Z0-9_$~!#%&{}@^'()-]/g, "");
        const dot = name.lastIndexOf(".");
        const stem = clean(dot > 0 ? name.slice(0, dot) : name).slice(0, 8) || "PICTURE";
        const extension = dot > 0 ? clean(name.slice(dot + 1)).slice(0, 3) : "";
        return extension ? stem + "." + extension : stem;
    }

    // Open from computer: the file is copied into C:\ under its DOS name (asking
    // before one of that name is replaced) and opened as the command line opens a
    // picture, by starting the program again with it.
    const chooser = document.getElementById("file");
    document.getElementById("open").addEventListener("click", () => chooser.click());
    chooser.addEventListener("change", async () => {
        const file = chooser.files[0];
        chooser.value = "";
        if (!file) return;
        if (unsaved && !confirm("Open " + file.name + " and discard the changes to " + pictureName() + "?")) return;
        const bytes = new Uint8Array(await file.arrayBuffer());
        const name = dosName(file.name);
        const target = kDrive + "/" + name;
        if (module.FS.analyzePath(target).exists && !confirm("Replace C:\\" + name + " with " + file.name + "?")) return;
        module.FS.writeFile(target, bytes);
        if (!(await flush())) {
            status.textContent = "The browser's storage could not take " + file.name + ".";
            return;
        }
        localStorage.setItem(kPictureKey, "C:\\" + name);
        askedAlready = true;
        location.reload();
    });

    // --- Printing --------------------------------------------------------------

    let printedSize = 0;
    function showPrintout() {
        const path = kDrive + "/" + kPrinterFile;
        let size = 0;
        try {
            size = module.FS.stat(path).size;
        } catch (e) {
            return;
        }
        if (size === printedSize) return;
        printedSize = size;
        // Called straight, not through ccall: the program is paused in a wait.
        const pbm = module._VelumarkPreview();
        if (!pbm) return;
        const view = module.HEAPU8;
        const length = view[pbm] | (view[pbm + 1] << 8) | (view[pbm + 2] << 16) | (view[pbm + 3] << 24);
        const picture = view.slice(pbm + 4, pbm + 4 + length);
        module._free(pbm);
        const png = pngOfPbm(picture);
        if (!png) return;
        document.getElementById("preview-file").textContent = "C:\\" + kPrinterFile;
        document.getElementById("preview-image").src = png;
        document.getElementById("preview").hidden = false;
    }
    document.getElementById("preview-print").addEventListener("click", () => window.print());
    document.getElementById("preview-close").addEventListener("click", () => {
        document.getElementById("preview").hidden = true;
        canvas.focus();
    });

    // A binary PBM page as an image the browser shows and prints.
    function pngOfPbm(pbm) {
        const text = new TextDecoder("latin1").decode(pbm.subarray(0, 64));
        const m = /^P4\s+(\d+)\s+(\d+)\s/.exec(text);
        if (!m) return null;
        const width = +m[1], height = +m[2], start = m[0].length, row = Math.ceil(width / 8);
        const page = document.createElement("canvas");
        page.width = width;
        page.height = height;
        const c = page.getContext("2d");
        const image = c.createImageData(width, height);
        for (let y = 0; y < height; ++y)
            for (let x = 0; x < width; ++x) {
                const black = (pbm[start + y * row + (x >> 3)] >> (7 - (x & 7))) & 1;
                const i = (y * width + x) * 4;
                image.data[i] = image.data[i + 1] = image.data[i + 2] = black ? 0 : 255;
                image.data[i + 3] = 255;
            }
        c.putImageData(image, 0, 0);
        return page.toDataURL("image/png");
    }

    // --- The page's side of the program's calls --------------------------------

    const page = {
        attach(pixels) { framePixels = pixels; },
        present() {
            if (painting) return;
            painting = true;
            requestAnimationFrame(paint);
        },
        place(scale) {
            measures.scale = scale;
            const ratio = window.devicePixelRatio || 1;
            canvas.style.width = (kWidth * scale) / ratio + "px";
            canvas.style.height = (kHeight * scale) / ratio + "px";
        },
        takeInput() { return queue.shift() || null; },
        wait(ms, resting) {
            if (resting) {
                atRest = true;
                for (const task of restTasks.splice(0)) task();
            }
            const rested = () => { atRest = false; };
            if (queue.length) return Promise.resolve().then(rested);
            return new Promise((resolve) => {
                const timer = setTimeout(done, ms);
                function done() {
                    clearTimeout(timer);
                    waiter = null;
                    rested();
                    resolve();
                }
                waiter = done;
            });
        },
        shiftFlags() { return shift; },
        setTitle(title, strip) {
            document.title = title;
            const colon = strip.indexOf(": ");
            pictureStrip = colon >= 0 ? strip.slice(colon + 2) : "";
            if (module) rememberPicture();
        },
        async flushStorage() {
            const done = await flush();
            if (done) {
                rememberPicture();
                showPrintout();
            }
            return done;
        },
        changesUnsaved(now, copy) {
            unsaved = now;
            if (!now) latestCopy = null;
            else if (copy) latestCopy = copy;
        },
        ending() { ending = true; },
    };

    // Closing or reloading the tab with unsaved changes asks first.
    window.addEventListener("beforeunload", (e) => {
        if (!unsaved || askedAlready || ended) return;
        e.preventDefault();
        e.returnValue = "";
    });

    function end(status) {
        ended = true;
        canvas.hidden = true;
        document.getElementById("open").disabled = true;
        document.getElementById("download").disabled = true;
        const box = document.getElementById("ended");
        box.hidden = false;
        if (status !== 0) box.querySelector("p").textContent = "Velumark has ended after an error (status " + status + ").";
        document.getElementById("again").focus();
    }
    document.getElementById("again").addEventListener("click", () => location.reload());
    // The program's own exit unwinds it with an ExitStatus, which is no error.
    const exitStatus = (reason) => ending && reason && reason.name === "ExitStatus";
    window.addEventListener("error", (e) => { if (exitStatus(e.error)) e.preventDefault(); });
    window.addEventListener("unhandledrejection", (e) => { if (exitStatus(e.reason)) e.preventDefault(); });

    // --- Start -----------------------------------------------------------------

    function prepare(m) {
        module = m;
        const { FS, ENV } = m;
        FS.mkdir(kStore);
        try {
            if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
            FS.mount(m.IDBFS, {}, kStore);
        } catch (e) {
            persistent = false;
        }
        m.addRunDependency("storage");
        const ready = (error) => {
            if (error) {
                persistent = false;
                problem("This browser keeps no storage for this page (" + error + "): Velumark runs, " +
                        "but what you save is lost when the page closes. Use Download to keep a picture.");
            }
            for (const folder of [kDrive, kState])
                if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
            FS.chdir(kDrive);
            FS.symlink("/app/velumark", "/proc/self/exe");
            ENV.STYLINK_DRIVES = "C=" + kDrive;
            ENV.STYLINK_STATE = kState;
            ENV.STYLINK_RECOVERY_SECONDS = "1";
            ENV.STYLINK_LPT1 = kDrive + "/" + kPrinterFile;
            const last = localStorage.getItem(kPictureKey);
            const path = last && hostPath(last);
            if (path) m.arguments.push(path);
            m.removeRunDependency("storage");
        };
        if (persistent) FS.syncfs(true, ready);
        else ready("IndexedDB is not available");
    }

    function load() {
        const script = document.createElement("script");
        script.src = "velumark.js";
        script.onerror = () => problem("Velumark's program could not be loaded. Reload the page to try again.");
        script.onload = run;
        document.head.append(script);
    }
    function run() {
        Velumark({
            velumarkPage: page,
            arguments: [],
            preRun: [prepare],
            print: (line) => console.log(line),
            printErr: (line) => console.warn(line),
            onRuntimeInitialized() {
                document.getElementById("open").disabled = false;
                document.getElementById("download").disabled = false;
                resized();
            },
            // Called too when the program's first wait returns to the page.
            quit(code, toThrow) {
                if (ending) end(code);
                throw toThrow;
            },
            onAbort(what) {
                problem("Velumark stopped: " + what);
            },
        });
    }

    // One program at a time in this browser: two would each write back the whole
    // of drive C: as they last saw it, and one would undo the other's saves. The
    // lock is held while the page is open.
    if (navigator.locks) {
        navigator.locks.request("velumark", { ifAvailable: true }, (lock) => {
            if (!lock) {
                canvas.hidden = true;
                problem("Velumark is already open in another tab or window of this browser. Both would keep " +
                        "their pictures on the same drive C:, so only one runs at a time: close the other one, " +
                        "then reload this page.");
                return null;
            }
            load();
            return new Promise(() => {});
        });
    } else {
        load();
    }

    if ("serviceWorker" in navigator && location.protocol !== "file:")
        navigator.serviceWorker.register("sw.js").catch(() => {});
})();
