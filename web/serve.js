// Serves a built site folder on localhost: scripts/web.sh serve [PORT].
//   node serve.js FOLDER PORT
// Only files inside the folder, only to this machine.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const root = path.resolve(process.argv[2]);
const port = Number(process.argv[3] || 8000);
const kTypes = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css",
    ".wasm": "application/wasm", ".svg": "image/svg+xml",
};

const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) {
        response.writeHead(403).end();
        return;
    }
    if (file === root || url.pathname.endsWith("/")) file = path.join(file, "index.html");
    fs.readFile(file, (error, bytes) => {
        if (error) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
            return;
        }
        response.writeHead(200, {
            "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
            "Cache-Control": "no-cache",
        });
        response.end(bytes);
    });
});
server.listen(port, "127.0.0.1", () => {
    console.log(`Velumark: http://localhost:${server.address().port}/`);
});
