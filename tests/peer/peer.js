// A scriptable Socket.IO 4 server for the integration tests.
//
// Control channel: one JSON object per line. The test writes commands on stdin, each with an "id";
// the peer answers each with {"reply": id, ...} on stdout and, between replies, writes notes:
// {"note": "connection" | "event" | "disconnect", ...} for everything that happens on the server.
"use strict";

const fs = require("fs");
const http = require("http");
const https = require("https");
const readline = require("readline");
const { Server } = require("socket.io");

const state = {
    port: 0,
    path: "/publish/",
    pingInterval: 300,
    pingTimeout: 1000,
    initCode: 7,
    answerInit: true,
    refuse: null, // When set, every connection is refused with this message (a "44" packet).
    tlsKey: null, // With tlsCertificate: PEM files, and the server speaks wss.
    tlsCertificate: null,
    quiet: false, // When true, events are counted but not written out (benchmarks).
    httpServer: null,
    io: null,
    bench: null,
};

function write(object) {
    process.stdout.write(JSON.stringify(object) + "\n");
}

function onConnection(socket) {
    const url = socket.request.url;
    const queryText = url.includes("?") ? url.slice(url.indexOf("?") + 1) : "";
    write({ note: "connection", sid: socket.id, url, queryText, query: Object.entries(socket.handshake.query) });

    socket.onAny((name, ...args) => {
        if (state.bench && name === state.bench.event) {
            countBenchEvent(socket);
        } else if (!state.quiet) {
            write({ note: "event", sid: socket.id, name, args });
        }
        if (name === "cs_init_session" && state.answerInit) {
            socket.emit("sc_init_session", { status: 0, message: "Success", code: state.initCode });
        }
    });
    socket.on("disconnect", (reason) => {
        write({ note: "disconnect", sid: socket.id, reason });
    });
}

function countBenchEvent(socket) {
    const bench = state.bench;
    if (bench.received === 0)
        bench.first = process.hrtime.bigint();
    bench.received += 1;
    if (bench.received === bench.count) {
        const ms = Number(process.hrtime.bigint() - bench.first) / 1e6;
        state.bench = null;
        socket.emit("bench_done", { count: bench.count, serverMs: ms });
    }
}

function start(done) {
    const httpServer = state.tlsKey
        ? https.createServer({ key: fs.readFileSync(state.tlsKey), cert: fs.readFileSync(state.tlsCertificate) })
        : http.createServer();
    const io = new Server(httpServer, {
        path: state.path,
        pingInterval: state.pingInterval,
        pingTimeout: state.pingTimeout,
        serveClient: false,
    });
    io.use((socket, next) => {
        if (state.refuse !== null) {
            next(new Error(state.refuse));
            return;
        }
        next();
    });
    io.on("connection", onConnection);
    httpServer.once("error", (error) => done({ error: String(error) }));
    httpServer.listen(state.port, "127.0.0.1", () => {
        state.port = httpServer.address().port;
        state.httpServer = httpServer;
        state.io = io;
        done({ port: state.port });
    });
}

function stop(done) {
    if (!state.io) {
        done({});
        return;
    }
    const io = state.io;
    state.io = null;
    state.httpServer = null;
    // Closes every client connection and the listening socket, so the port can be bound again.
    io.close(() => done({}));
    for (const socket of io.of("/").sockets.values())
        socket.conn.close();
}

function targets(command) {
    if (!state.io)
        return [];
    const sockets = [...state.io.of("/").sockets.values()];
    return command.sid ? sockets.filter((socket) => socket.id === command.sid) : sockets;
}

function emit(command, event, args) {
    const sockets = targets(command);
    for (const socket of sockets)
        socket.emit(event, ...args);
    return { sent: sockets.length };
}

const handlers = {
    start(command, done) {
        for (const key of ["port", "path", "pingInterval", "pingTimeout", "initCode", "answerInit", "refuse",
            "tlsKey", "tlsCertificate"]) {
            if (key in command)
                state[key] = command[key];
        }
        start(done);
    },
    stop(command, done) { stop(done); },
    configure(command, done) {
        for (const key of ["initCode", "answerInit", "refuse", "quiet"]) {
            if (key in command)
                state[key] = command[key];
        }
        done({});
    },
    emit(command, done) { done(emit(command, command.event, command.args || [])); },
    // Sends the raw text as one Engine.IO message packet ("4" + text), to test malformed input.
    raw(command, done) {
        const sockets = targets(command);
        for (const socket of sockets)
            socket.conn.write(command.text);
        done({ sent: sockets.length });
    },
    clientConfig(command, done) { done(emit(command, "sc_client_config", [command.payload])); },
    remoteConfig(command, done) { done(emit(command, "sc_remote_config", [command.payload])); },
    disconnect(command, done) {
        const sockets = targets(command);
        for (const socket of sockets)
            socket.disconnect(true);
        done({ disconnected: sockets.length });
    },
    benchExpect(command, done) {
        state.bench = { event: command.event, count: command.count, received: 0, first: 0n };
        done({});
    },
    quit(command, done) {
        stop(() => {
            done({});
            process.exit(0);
        });
    },
};

const input = readline.createInterface({ input: process.stdin });
input.on("line", (line) => {
    let command;
    try {
        command = JSON.parse(line);
    } catch (error) {
        write({ note: "bad_command", line });
        return;
    }
    const handler = handlers[command.cmd];
    if (!handler) {
        write({ reply: command.id, error: "unknown command " + command.cmd });
        return;
    }
    handler(command, (result) => write(Object.assign({ reply: command.id }, result)));
});
// The test that started us is gone: leave with it.
input.on("close", () => process.exit(0));
process.stdout.on("error", () => process.exit(0));
