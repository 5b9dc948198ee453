// The server for online play: the signalling server two pages meet through (PeerJS's, under
// /signal), and with --dist the page's own folder, on one address. The pages then talk to each
// other directly; only the offers, answers and network candidates of their WebRTC connection
// pass through here, and nothing is kept once a page leaves (no log, no file).
//
//   node server.mjs [--dist DIR]
//   GRUNZEL_ONLINE_HOST  the address to listen on (default 127.0.0.1; 0.0.0.0 for a LAN)
//   PORT                 the port (default 8000; 0 picks a free one)
//   GRUNZEL_ONLINE_PROXIED=1  behind a web server that forwards to this one: the players'
//                        addresses are taken from its X-Forwarded-For
//
// Prints one line "Grunzel online at http://HOST:PORT/" once it listens.
import http from 'node:http';
import path from 'node:path';
import express from 'express';
import { ExpressPeerServer } from 'peer';
import { WebSocketServer } from 'ws';

// A signalling message (an offer with its session description is the largest, a few KiB).
const MaxSignalBytes = 16 * 1024;
// Connections one address may hold at once (a player's page holds one).
const ConnectionsPerAddress = 8;
const ConcurrentPagesLimit = 1000;
// The page's peer ids: its room code or its own, 128 random bits as 32 hex digits.
const PeerIdPattern = /^[0-9a-f]{32}$/;
const SignalPath = '/signal';

function option(name) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : undefined;
}

const host = process.env.GRUNZEL_ONLINE_HOST || '127.0.0.1';
const port = Number(process.env.PORT ?? 8000);
const proxied = process.env.GRUNZEL_ONLINE_PROXIED === '1';
const dist = option('--dist');

// The player's address: the connection's own, or behind a proxy the one it forwarded for.
function addressOf(req) {
  const forwarded = proxied ? String(req.headers['x-forwarded-for'] || '').split(',')[0].trim() : '';
  return forwarded || req.socket.remoteAddress || '';
}

const connections = new Map();  // address -> open signalling connections

// PeerJS's WebSocket server, with a limit on message sizes, on connections per address and on
// the ids a page may take. Each connection counts until its socket closes, however it ends.
function limitedSocketServer(options) {
  return new WebSocketServer({
    ...options,
    maxPayload: MaxSignalBytes,
    verifyClient: ({ req }, accept) => {
      const id = new URL(req.url ?? '', 'http://x').searchParams.get('id') || '';
      if (!PeerIdPattern.test(id)) return accept(false, 400, 'Bad peer id');
      const address = addressOf(req);
      const open = connections.get(address) || 0;
      if (open >= ConnectionsPerAddress) return accept(false, 429, 'Too many connections');
      connections.set(address, open + 1);
      req.socket.once('close', () => {
        const left = (connections.get(address) || 1) - 1;
        if (left > 0) connections.set(address, left);
        else connections.delete(address);
      });
      accept(true);
    },
  });
}

const app = express();
app.disable('x-powered-by');
const server = http.createServer(app);
const signal = ExpressPeerServer(server, {
  path: '/',
  proxied,
  allow_discovery: false,
  concurrent_limit: ConcurrentPagesLimit,
  createWebSocketServer: limitedSocketServer,
});
// A page's connection that fails (a closed tab, a refused message) is that page's affair.
signal.on('error', () => {});
app.use(SignalPath, signal);
if (dist) app.use(express.static(path.resolve(dist), { dotfiles: 'ignore', index: 'index.html' }));

server.listen(port, host, () => {
  const { port: bound } = server.address();
  const shown = host.includes(':') ? `[${host}]` : host;
  console.log(`Grunzel online at http://${shown}:${bound}/`);
});
