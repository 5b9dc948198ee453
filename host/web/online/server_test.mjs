// The online server on 127.0.0.1: it serves the page's folder, passes signalling messages
// between two pages, and holds its limits (peer ids, message sizes, connections per address).
//   node --test server_test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import WebSocket from 'ws';

const here = path.dirname(new URL(import.meta.url).pathname);
let server, base, dist;

function peerId(n) {
  return n.toString(16).padStart(32, '0');
}

// A page's signalling connection, with the messages it received; `opened` resolves on the
// server's OPEN, or rejects with the status the server refused it with.
function connect(id, token = 'token' + id) {
  const url = `${base.replace('http', 'ws')}signal/peerjs?key=peerjs&id=${id}&token=${token}`;
  const socket = new WebSocket(url);
  socket.received = [];
  socket.opened = new Promise((resolve, reject) => {
    socket.on('message', (data) => {
      const message = JSON.parse(data.toString());
      socket.received.push(message);
      if (message.type === 'OPEN') resolve();
    });
    socket.on('unexpected-response', (_, response) => reject(response.statusCode));
    socket.on('error', () => {});
  });
  socket.opened.catch(() => {});
  return socket;
}

async function closeAll(sockets) {
  await Promise.all(sockets.map((s) => {
    if (s.readyState === WebSocket.CLOSED) return undefined;
    s.close();
    return once(s, 'close');
  }));
}

before(async () => {
  dist = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-online-'));
  fs.writeFileSync(path.join(dist, 'index.html'), '<!doctype html><title>Grunzel</title>');
  fs.writeFileSync(path.join(dist, 'grunzel.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  server = spawn(process.execPath, [path.join(here, 'server.mjs'), '--dist', dist], {
    env: { ...process.env, PORT: '0', GRUNZEL_ONLINE_HOST: '' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [line] = await once(server.stdout, 'data');
  const match = /Grunzel online at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(line.toString());
  assert.ok(match, `the server says where it listens: ${line}`);
  base = match[1];
});

after(() => {
  server.kill();
  fs.rmSync(dist, { recursive: true, force: true });
});

test('serves the page and its WebAssembly', async () => {
  const page = await fetch(base);
  assert.equal(page.status, 200);
  assert.match(await page.text(), /<title>Grunzel<\/title>/);
  const wasm = await fetch(base + 'grunzel.wasm');
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  assert.equal((await fetch(base + 'missing.js')).status, 404);
});

test('passes an offer from one page to the other', async () => {
  const inviter = connect(peerId(1));
  const friend = connect(peerId(2));
  await Promise.all([inviter.opened, friend.opened]);
  const offer = { type: 'OFFER', dst: peerId(1), payload: { sdp: 'v=0', type: 'data' } };
  friend.send(JSON.stringify(offer));
  await new Promise((resolve) => inviter.on('message', resolve));
  const got = inviter.received.find((m) => m.type === 'OFFER');
  assert.equal(got.src, peerId(2));
  assert.deepEqual(got.payload, offer.payload);
  await closeAll([inviter, friend]);
});

test('refuses peer ids that are not 128 random bits', async () => {
  for (const id of ['abc', peerId(1).toUpperCase().replace('0', 'G'), peerId(1) + '0', '']) {
    await assert.rejects(connect(id).opened, (status) => status === 400, id);
  }
});

test('limits the connections of one address', async () => {
  const held = [];
  for (let i = 0; i < 8; ++i) held.push(connect(peerId(100 + i)));
  await Promise.all(held.map((s) => s.opened));
  await assert.rejects(connect(peerId(200)).opened, (status) => status === 429);
  // A connection closed makes room again.
  await closeAll([held.pop()]);
  await new Promise((r) => setTimeout(r, 50));
  const again = connect(peerId(201));
  await again.opened;
  await closeAll([...held, again]);
});

test('closes a connection that sends a message too large', { timeout: 5000 }, async () => {
  const page = connect(peerId(300));
  await page.opened;
  const closed = once(page, 'close');
  page.send(JSON.stringify({ type: 'OFFER', dst: peerId(1), payload: 'x'.repeat(17 * 1024) }));
  const [code] = await closed;
  assert.equal(code, 1009);
});
