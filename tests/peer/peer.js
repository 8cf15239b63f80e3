// A scriptable Socket.IO 4 server for the integration tests.
//
// Control channel: one JSON object per line. The test writes commands on stdin, each with an "id";
// the peer answers each with {"reply": id, ...} on stdout and, between replies, writes notes:
// {"note": "connection" | "event" | "disconnect" | "flooded", ...} for everything that happens on the
// server.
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
    floods: new Set(), // Of the sockets being flooded now.
    floodEvery: null, // A flood's settings, when every later connection is flooded too.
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
    if (state.floodEvery)
        flood(socket, state.floodEvery);
}

// The argument of a flood's events: about `bytes` of JSON, as one long text or as many keys.
function floodArgument(settings) {
    const bytes = settings.bytes ?? 1024;
    if (settings.shape === "keys") {
        const argument = {};
        for (let i = 0, size = 2; size < bytes; ++i) {
            const key = "k" + i;
            argument[key] = i;
            size += key.length + String(i).length + 4;
        }
        return argument;
    }
    const base = { status: 0, message: "Success", sessionId: "" };
    base.sessionId = "x".repeat(Math.max(0, bytes - JSON.stringify(base).length));
    return base;
}

// Sends `settings.event` to the socket again and again: `rate` a second (0: as fast as the socket
// takes them, that is whenever the last batch has been written out), until `count` were sent or
// `durationMs` passed (0: no limit), the socket goes, or stopFlood. Notes "flooded" when it ends.
function flood(socket, settings) {
    const event = settings.event || "sc_ad_log";
    const argument = floodArgument(settings);
    const count = settings.count || 0;
    const started = Date.now();
    const job = { socket, sent: 0, ended: false, timer: null };
    state.floods.add(job);
    const end = (reason) => {
        if (job.ended)
            return;
        job.ended = true;
        state.floods.delete(job);
        if (job.timer)
            clearInterval(job.timer);
        write({ note: "flooded", sid: socket.id, sent: job.sent, reason });
    };
    job.end = end;
    socket.once("disconnect", () => end("disconnect"));
    const over = () => {
        if (count && job.sent >= count)
            end("count");
        else if (settings.durationMs && Date.now() - started >= settings.durationMs)
            end("duration");
        return job.ended;
    };
    // With "raw", that text goes as each Engine.IO message in place of the event (as the raw command).
    const one = () => {
        if (settings.raw)
            socket.conn.write(settings.raw);
        else
            socket.emit(event, argument);
        job.sent += 1;
    };
    if (settings.rate) {
        job.timer = setInterval(() => {
            const due = Math.floor((settings.rate * (Date.now() - started)) / 1000);
            // A client that stopped reading does not make the server hold without end.
            while (job.sent < due && socket.conn.writeBuffer.length < 10000 && !over())
                one();
            over();
        }, 5);
        return;
    }
    const batch = () => {
        if (over())
            return;
        for (let i = 0; i < 64 && !over(); ++i)
            one();
        if (job.ended)
            return;
        const transport = socket.conn.transport;
        if (transport.writable)
            setImmediate(batch);
        else
            transport.once("drain", () => setImmediate(batch));
    };
    batch();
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
    // Floods the connected sockets (or the one of "sid"); with "every", later connections too.
    flood(command, done) {
        const sockets = targets(command);
        for (const socket of sockets)
            flood(socket, command);
        state.floodEvery = command.every ? command : null;
        done({ flooding: sockets.length });
    },
    stopFlood(command, done) {
        state.floodEvery = null;
        for (const job of [...state.floods])
            job.end("stopped");
        done({});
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
