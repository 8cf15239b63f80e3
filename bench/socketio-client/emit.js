// The npm Socket.IO client's side of bench/SocketEmitBench: connects to the given server, emits
// `count` level-log-sized events, and prints how long it took until the server confirmed them all.
"use strict";

const { io } = require("socket.io-client");

const [url, countText] = process.argv.slice(2);
const count = Number(countText);
const target = new URL(url);
const socket = io(target.origin, { path: target.pathname, transports: ["websocket"], reconnection: false });

socket.on("connect", () => {
    const start = process.hrtime.bigint();
    socket.on("bench_done", () => {
        const ms = Number(process.hrtime.bigint() - start) / 1e6;
        process.stdout.write(JSON.stringify({ ms }) + "\n");
        socket.close();
        process.exit(0);
    });
    for (let i = 0; i < count; ++i) {
        socket.emit("cs_level_log",
            { level: i % 144, difficulty: "Start", duration: 0, status: "Pass", where: "", clientTime: Date.now() });
    }
});
socket.on("connect_error", (error) => {
    process.stderr.write("connect_error: " + error.message + "\n");
    process.exit(1);
});
