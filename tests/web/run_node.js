// Runs the web build's program under node as the native program runs from a
// shell: the same arguments and STYLINK_ variables, the folder it is started in
// seen at the same path (so a script's files and the title's paths are the same),
// and its exit status. The wasm is handed over as bytes: node's fetch takes no
// file path. The program sees the host's folder VELUMARK_NODE_FOLDER (the one
// it is started in, unless told), which must hold the one it is started in.
//   node run_node.js SITE_FOLDER [ARGUMENT]...
"use strict";
const fs = require("fs");
const path = require("path");

const site = path.resolve(process.argv[2]);
const folder = path.resolve(process.env.VELUMARK_NODE_FOLDER || ".");

require(path.join(site, "velumark.js"))({
    wasmBinary: fs.readFileSync(path.join(site, "velumark.wasm")),
    arguments: process.argv.slice(3),
    print: (line) => process.stdout.write(line + "\n"),
    printErr: (line) => process.stderr.write(line + "\n"),
    quit: (status) => process.exit(status),
    preRun: [(module) => {
        const { FS, NODEFS, ENV } = module;
        let at = "";
        for (const part of folder.split("/").filter(Boolean)) {
            at += "/" + part;
            if (!FS.analyzePath(at).exists) FS.mkdir(at);
        }
        FS.mount(NODEFS, { root: folder }, folder);
        FS.chdir(process.cwd());
        FS.symlink("/app/velumark", "/proc/self/exe");
        for (const [name, value] of Object.entries(process.env))
            if (name.startsWith("STYLINK_") || name === "XDG_STATE_HOME") ENV[name] = value;
    }],
});
