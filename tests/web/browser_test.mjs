// The page in a real browser: Debian's chromium, headless, driven by
// playwright-core, the page served from this machine by web/serve.js. A pen
// (real pen-type pointer events) draws with the pencil, Alt-S saves, a reload
// shows the same picture, F1 shows Help and its OK closes it, Download gives the
// saved PCX (which pcxtoppm reads as the picture), a PNG given to "Open from
// computer" opens as the native program opens it, the page works offline once
// loaded, Exit leaves a page to start again from, and nothing is asked of the
// network but the page's own files. It prints what it measured: page load to
// first frame, the wasm's size, pen-to-ink latency.
//   node browser_test.mjs SITE_FOLDER NATIVE_BUILD
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const site = path.resolve(process.argv[2]);
const native = path.resolve(process.argv[3]);
const here = path.dirname(new URL(import.meta.url).pathname);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "velumark-web-"));
const results = [];
let failures = 0;

function check(ok, what) {
    results.push((ok ? "ok   " : "FAIL ") + what);
    if (!ok) failures++;
}

// The view onto the canvas, where the picture shows at actual size.
const kView = { x: 64, y: 80, width: 551, height: 289 };

const server = spawn("node", [path.join(here, "../../web/serve.js"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
const origin = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
        const m = /http:\/\/localhost:(\d+)\//.exec(String(chunk));
        if (m) resolve(`http://localhost:${m[1]}`);
    });
    server.on("exit", () => reject(new Error("the server did not start")));
});

const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
});
try {
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, deviceScaleFactor: 1,
                                               acceptDownloads: true });
    let page = await context.newPage();
    const foreign = [];
    context.on("request", (request) => {
        const url = request.url();
        if (!url.startsWith(origin + "/") && !url.startsWith("blob:") && !url.startsWith("data:")) foreign.push(url);
    });
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    let cdp = await context.newCDPSession(page);

    async function started() {
        await page.waitForFunction(() => window.velumark && window.velumark.frames > 0 &&
                                         document.getElementById("screen").style.width !== "", null,
                                   { timeout: 30000 });
    }
    let box, scale;
    async function measureCanvas() {
        box = await page.locator("#screen").boundingBox();
        scale = box.width / 640;
    }
    async function pen(type, x, y) {
        await cdp.send("Input.dispatchMouseEvent", {
            type, x: box.x + (x + 0.5) * scale, y: box.y + (y + 0.5) * scale, button: "left",
            buttons: type === "mouseReleased" ? 0 : 1, clickCount: 1, pointerType: "pen",
        });
    }
    // The pen away from the canvas: the program's pointer is no longer drawn.
    async function penAway() {
        await cdp.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: 2, y: box.y + box.height + 10,
                                                     pointerType: "pen" });
    }
    async function tap(x, y) {
        await pen("mousePressed", x, y);
        await pen("mouseReleased", x, y);
    }
    // Waits until the program has taken in every input, done with it and waits
    // for more, and the page has painted what it showed then.
    async function settled() {
        await page.waitForFunction(() => window.velumark.pending === 0 && window.velumark.atRest);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    }
    // The screen as the browser shows it, scaled back to 640 x 400: one 0 or 1 a
    // pixel, 1 black, sampled at each screen pixel's middle.
    async function screen(on = page) {
        const shot = (await on.locator("#screen").screenshot()).toString("base64");
        return on.evaluate(async ([png, s]) => {
            const image = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
            const c = document.createElement("canvas");
            c.width = image.width;
            c.height = image.height;
            const g = c.getContext("2d");
            g.drawImage(image, 0, 0);
            const rgba = g.getImageData(0, 0, image.width, image.height).data;
            let bits = "";
            for (let y = 0; y < 400; ++y)
                for (let x = 0; x < 640; ++x) {
                    const i = (Math.floor((y + 0.5) * s) * image.width + Math.floor((x + 0.5) * s)) * 4;
                    bits += rgba[i] < 128 ? "1" : "0";
                }
            return bits;
        }, [shot, scale]);
    }
    function region(bits, r) {
        let out = "";
        for (let y = r.y; y < r.y + r.height; ++y) out += bits.slice(y * 640 + r.x, y * 640 + r.x + r.width);
        return out;
    }
    const black = (bits, x, y) => bits[y * 640 + x] === "1";
    // Whether the PCX file, as pcxtoppm reads it, is what the view of `bits`
    // shows of it (the view holds the whole of a small picture, the top left of a
    // large one).
    function pcxIsShown(file, bits) {
        const pbm = execFileSync("sh", ["-c", `pcxtoppm "${file}" | ppmtopgm | pgmtopbm -threshold | pnmnoraw`],
                                 { encoding: "latin1" });
        const m = /^P1\s+(\d+)\s+(\d+)\s+([\s\S]*)$/.exec(pbm);
        if (!m) return false;
        const width = +m[1], height = +m[2], pixels = m[3].replace(/\s+/g, "");
        const shown = { x: kView.x, y: kView.y, width: Math.min(width, kView.width), height: Math.min(height, kView.height) };
        let part = "";
        for (let y = 0; y < shown.height; ++y) part += pixels.slice(y * width, y * width + shown.width);
        return part.length > 0 && part === region(bits, shown);
    }

    // Load: the time to the first frame, as the page measured it.
    const loadStart = Date.now();
    await page.goto(origin + "/");
    await started();
    const loadMs = Date.now() - loadStart;
    await measureCanvas();
    const firstFrameMs = await page.evaluate(() => window.velumark.firstFrameMs);
    check(scale === 2, `the screen is drawn at the largest whole scale that fits (2), got ${scale}`);
    check((await page.title()) === "NONAME.PCX - Velumark", "the page is titled after the picture");
    check(await page.evaluate(async () => {
        const icon = await fetch(document.querySelector("link[rel=icon]").href);
        const wasm = await fetch("velumark.wasm", { method: "HEAD" });
        return icon.ok && icon.headers.get("content-type") === "image/svg+xml" &&
               wasm.headers.get("content-type") === "application/wasm" &&
               document.querySelector("meta[name=description]").content.length > 40;
    }), "the page has its description and its icon, and the wasm is served as WebAssembly");

    // The scale follows the window's size and its pixel ratio. (Chromium's emulated
    // ratio comes with no change event of its media query: the window's size
    // changes with it, and the scale is the new ratio's.)
    await cdp.send("Emulation.setDeviceMetricsOverride", { width: 1390, height: 900, deviceScaleFactor: 2, mobile: false });
    await page.waitForFunction(() => window.velumark.scale === 4);
    await cdp.send("Emulation.setDeviceMetricsOverride", { width: 700, height: 500, deviceScaleFactor: 1, mobile: false });
    await page.waitForFunction(() => window.velumark.scale === 1);
    await cdp.send("Emulation.setDeviceMetricsOverride", { width: 1400, height: 900, deviceScaleFactor: 1, mobile: false });
    await page.waitForFunction(() => window.velumark.scale === 2);
    await settled();
    await measureCanvas();
    check(scale === 2, "the scale follows a change of the pixel ratio and of the window's size, and back");

    // A stroke with the pencil, by a pen; the latency of each move's ink.
    await tap(18, 57);
    await settled();
    await page.evaluate(() => { window.velumark.latencies = []; });
    await pen("mousePressed", 200, 150);
    for (let i = 1; i <= 40; ++i) {
        await pen("mouseMoved", 200 + i * 5, 150 + i * 2);
        await page.waitForTimeout(8);
    }
    await pen("mouseReleased", 400, 230);
    await penAway();
    await settled();
    const latencies = await page.evaluate(() => window.velumark.latencies);
    const drawn = await screen();
    check(black(drawn, 200, 150) && black(drawn, 300, 190) && black(drawn, 400, 230) && !black(drawn, 300, 150),
          "the pen's stroke is ink on the canvas, where the pen went");

    // Fingers: the first draws, a second one put down meanwhile is ignored.
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
        type, touchPoints: points.map(([id, x, y]) => ({ id, x: box.x + (x + 0.5) * scale, y: box.y + (y + 0.5) * scale })),
    });
    await touch("touchStart", [[1, 450, 120]]);
    await touch("touchStart", [[1, 450, 120], [2, 450, 300]]);
    for (let i = 1; i <= 10; ++i) await touch("touchMove", [[1, 450 + i * 5, 120], [2, 450 + i * 5, 300]]);
    await touch("touchEnd", [[1, 500, 120]]);
    await touch("touchEnd", []);
    await penAway();
    await settled();
    const fingers = await screen();
    check(black(fingers, 480, 120) && !black(fingers, 480, 300),
          "a finger draws, and a second finger put down while it draws is ignored");
    await tap(18, 197);
    await penAway();
    await settled();
    check(region(await screen(), kView) === region(drawn, kView), "Undo takes the finger's stroke back");

    // Alt-S saves; the page remembers the picture once the storage holds it.
    await page.keyboard.press("Alt+KeyS");
    await page.waitForFunction(() => localStorage.getItem("velumark.picture") !== null, null, { timeout: 10000 });
    check((await page.evaluate(() => localStorage.getItem("velumark.picture"))) === "C:\\NONAME.PCX",
          "Alt-S saves the picture as C:\\NONAME.PCX");

    // Download: the saved PCX, as pcxtoppm reads it.
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
    const pcx = path.join(work, "download.pcx");
    await download.saveAs(pcx);
    check(download.suggestedFilename() === "NONAME.PCX", "Download names the file as the picture is named");
    check(pcxIsShown(pcx, drawn), "the downloaded PCX reads back (pcxtoppm) as the picture on the screen");

    // Print: the printer's file in C:\, shown as the printed page.
    await pen("mousePressed", 15, 25);
    await pen("mouseMoved", 15, 43 + 16 * 4);
    await pen("mouseReleased", 15, 43 + 16 * 4);
    await page.waitForSelector("#preview:not([hidden])", { timeout: 20000 });
    const printed = await page.evaluate(async () => {
        const image = document.getElementById("preview-image");
        await image.decode();
        const c = document.createElement("canvas");
        c.width = image.naturalWidth;
        c.height = image.naturalHeight;
        const g = c.getContext("2d");
        g.drawImage(image, 0, 0);
        const rgba = g.getImageData(0, 0, c.width, c.height).data;
        let blacks = 0;
        for (let i = 0; i < rgba.length; i += 4) blacks += rgba[i] < 128 ? 1 : 0;
        return { width: c.width, height: c.height, blacks, file: document.getElementById("preview-file").textContent };
    });
    check(printed.file === "C:\\PRINTER.PRN" && printed.width > 0 && printed.blacks > 0,
          `Print writes C:\\PRINTER.PRN and the page shows the printed page (${printed.width} x ${printed.height})`);
    await page.click("#preview-close");

    // A reload opens the picture saved, and shows the same stroke.
    await page.reload();
    await started();
    await measureCanvas();
    await settled();
    const reloaded = await screen();
    check(region(reloaded, kView) === region(drawn, kView), "after a reload the canvas shows the same picture");

    // F1: Help; its OK closes it.
    const beforeHelp = await screen();
    await page.keyboard.press("F1");
    await settled();
    const help = await screen();
    check(region(help, { x: 200, y: 100, width: 240, height: 200 }) !==
          region(beforeHelp, { x: 200, y: 100, width: 240, height: 200 }), "F1 brings up Help");
    await tap(323, 322);
    await penAway();
    await settled();
    check(region(await screen(), kView) === region(beforeHelp, kView), "Help's OK closes it");

    // Open from computer: a PNG, opened as the native program opens it.
    const png = path.join(work, "star picture.png");
    execFileSync("sh", ["-c", `pbmmake -white 120 80 | pnmpad -black -left 10 -top 10 | pnmtopng > "${png}"`]);
    const nativeRun = path.join(work, "native");
    fs.mkdirSync(nativeRun);
    fs.writeFileSync(path.join(nativeRun, "script"), "shot open.pbm\n");
    execFileSync("sh", ["-c", `STYLINK_DISPLAY=headless STYLINK_INPUT=script "${native}/velumark" "${png}" || true`],
                 { cwd: nativeRun, stdio: "ignore" });
    const nativeOpen = fs.readFileSync(path.join(nativeRun, "open.pbm"));
    const nativeBits = [];
    for (let i = nativeOpen.length - 640 * 400 / 8; i < nativeOpen.length; ++i)
        for (let b = 7; b >= 0; --b) nativeBits.push((nativeOpen[i] >> b) & 1);
    await Promise.all([page.waitForEvent("load"), page.setInputFiles("#file", png)]);
    await started();
    await measureCanvas();
    await settled();
    const opened = await screen();
    check(region(opened, kView) === region(nativeBits.join(""), kView),
          "a PNG given to Open from computer opens as the native program opens it");
    check((await page.title()) === "STARPICT.PNG - Velumark", "the opened picture names the page, by its DOS name");

    // Offline once loaded: the service worker serves the page and the program.
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready) !== null);
    await context.setOffline(true);
    await page.reload();
    await started();
    check(true, "offline, the page loads from the service worker and the program starts");
    await context.setOffline(false);
    await measureCanvas();

    // Exit: the page says the program ended, with a button to start again.
    await pen("mousePressed", 15, 25);
    await pen("mouseMoved", 15, 43 + 16 * 6);
    await pen("mouseReleased", 15, 43 + 16 * 6);
    await page.waitForSelector("#ended:not([hidden])", { timeout: 10000 });
    check(await page.isVisible("#again"), "Exit leaves a page that says so, with a button to start again");
    await Promise.all([page.waitForEvent("load"), page.click("#again")]);
    await started();
    check(true, "the button starts Velumark again");
    await measureCanvas();

    // Unsaved changes: closing the tab asks first, and Download gives the picture
    // as it is now, as a PCX file under the picture's name.
    await tap(18, 57);
    await pen("mousePressed", 80, 120);
    await pen("mouseMoved", 150, 140);
    await pen("mouseReleased", 150, 140);
    await penAway();
    await settled();
    const changed = await screen();
    await page.waitForTimeout(1500);
    const [copy] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
    await copy.saveAs(pcx);
    check(copy.suggestedFilename() === "STARPICT.PCX" && pcxIsShown(pcx, changed),
          "with unsaved changes Download gives the picture as it is now, as STARPICT.PCX");
    let asked = null;
    page.once("dialog", async (dialog) => {
        asked = dialog.type();
        await dialog.dismiss();
    });
    await page.close({ runBeforeUnload: true });
    await page.waitForTimeout(500);
    check(asked === "beforeunload" && !page.isClosed(), "closing the tab with unsaved changes asks first");

    // The tab closed all the same: the next visit offers the recovery copy kept in
    // the browser's storage, and OK brings the changes back.
    await page.close();
    page = await context.newPage();
    page.on("pageerror", (e) => errors.push(e.message));
    cdp = await context.newCDPSession(page);
    await page.goto(origin + "/");
    await started();
    await measureCanvas();
    await tap(358, 214);
    await settled();
    const recovered = await screen();
    const picture = { x: kView.x, y: kView.y, width: 130, height: 90 };
    check(region(recovered, picture) === region(changed, picture),
          "after the tab closed with unsaved changes, the next visit recovers them from the browser's storage");

    // A second tab while one runs: it says so and leaves drive C: to the first.
    const second = await context.newPage();
    await second.goto(origin + "/");
    await second.waitForSelector("#problem:not([hidden])", { timeout: 10000 });
    check(/already open in another tab/.test(await second.textContent("#problem")) &&
          (await second.evaluate(() => window.velumark.frames)) === 0,
          "a second tab does not run a second program on the same drive C:, and says why");
    await second.close();
    await page.close();

    // Without WebAssembly the page says so; without storage it says what that means
    // and runs all the same.
    const bare = await context.newPage();
    await bare.addInitScript(() => { delete window.WebAssembly; });
    await bare.goto(origin + "/");
    check(/needs WebAssembly/.test(await bare.textContent("#problem")) && await bare.isVisible("#problem"),
          "without WebAssembly the page says it needs it");
    await bare.close();
    const forgetful = await context.newPage();
    await forgetful.addInitScript(() => { delete window.indexedDB; });
    await forgetful.goto(origin + "/");
    await forgetful.waitForFunction(() => window.velumark && window.velumark.frames > 0, null, { timeout: 30000 });
    check(/keeps no storage/.test(await forgetful.textContent("#problem")),
          "without the browser's storage the page says what is lost, and the program runs");
    await forgetful.close();

    // In a browser of its own: a save the browser's storage refuses is no save,
    // the program reports the error and the page remembers nothing. (Once the
    // changes' recovery copy is kept: a copy the storage refused would be told
    // first, in a box of its own.)
    const refusing = await browser.newContext({ viewport: { width: 1400, height: 900 }, deviceScaleFactor: 1 });
    page = await refusing.newPage();
    cdp = await refusing.newCDPSession(page);
    await page.goto(origin + "/");
    await started();
    await measureCanvas();
    await tap(18, 57);
    await pen("mousePressed", 200, 150);
    await pen("mouseMoved", 300, 200);
    await pen("mouseReleased", 300, 200);
    await penAway();
    await settled();
    const before = await screen();
    await page.waitForFunction(() => window.velumark.copyKept);
    await page.evaluate(() => {
        IDBObjectStore.prototype.put = function () { throw new DOMException("full", "QuotaExceededError"); };
    });
    await page.keyboard.press("Alt+KeyS");
    await settled();
    const box29 = { x: 150, y: 150, width: 340, height: 100 };
    check(region(await screen(), box29) !== region(before, box29) &&
          (await page.evaluate(() => localStorage.getItem("velumark.picture"))) === null,
          "a save the browser's storage refuses is reported as an error, not as saved");
    await refusing.close();

    check(foreign.length === 0, "no request leaves the page's own files" + (foreign.length ? ": " + foreign[0] : ""));
    check(errors.length === 0, "no error in the page" + (errors.length ? ": " + errors[0] : ""));

    const wasmBytes = fs.statSync(path.join(site, "velumark.wasm")).size;
    const sorted = latencies.slice().sort((a, b) => a - b);
    const median = sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
    const worst = sorted.length ? sorted[sorted.length - 1] : NaN;
    console.log(`web measures: page load to first frame ${firstFrameMs.toFixed(0)} ms (${loadMs} ms from the ` +
                `test's request), wasm ${wasmBytes} bytes, pen to ink over ${sorted.length} moves: median ` +
                `${median.toFixed(1)} ms, worst ${worst.toFixed(1)} ms (one animation frame: 16.7 ms)`);
} finally {
    await browser.close();
    server.kill();
    fs.rmSync(work, { recursive: true, force: true });
}
for (const line of results) console.log("browser: " + line);
console.log(`browser: ${results.length - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
