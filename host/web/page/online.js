// Online play in the page (bundled into grunzel.js ahead of page.js): a room on the signalling
// server that the friend joins through an invitation link, the WebRTC data channel between the
// two pages (the PeerJS client, peerjs.min.js beside the page), and the connection's state for
// the player. The lockstep itself is the game's (host/core/online); this script only carries
// its messages, whole and in order, and says what the connection does.
'use strict';

// Room codes: 128 bits from the browser's cryptographic random source, as 32 hex digits, in
// the invitation link's fragment (which no server sees).
Module.grunzelRoom = (function () {
  const CodeBytes = 16;
  const CodePattern = /^[0-9a-f]{32}$/;
  const LinkKey = 'room';
  function newCode() {
    const bytes = crypto.getRandomValues(new Uint8Array(CodeBytes));
    return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }
  // The room code a link's fragment ("#room=CODE") holds, '' for none, null for a bad one.
  function fromFragment(fragment) {
    const value = new URLSearchParams(fragment.replace(/^#/, '')).get(LinkKey);
    if (value === null) return '';
    return CodePattern.test(value) ? value : null;
  }
  function link(location, code) {
    return location.origin + location.pathname + '#' + LinkKey + '=' + code;
  }
  return {newCode, fromFragment, link, CodePattern};
})();

Module.grunzelOnlineSetUp = function (page) {
  const SignalPath = '/signal';
  // Without a message for this long the friend counts as gone (the game sends a few a second).
  const GoneAfterMs = 1500;
  // A friend gone this long is not coming back: the page offers to play alone or again.
  const ComeBackMs = 30000;
  const StatusLookMs = 250;
  const MaxMessageBytes = 1024;  // the lockstep's longest message (host/core/online/wire.h)
  const LingerMs = 1000;
  const $ = (id) => document.getElementById(id);
  const room = Module.grunzelRoom;
  const Peer = window.peerjs && window.peerjs.Peer;

  let peer = null;  // this page on the signalling server
  let friend = null;  // the data channel to the friend's page
  let playing = false;  // an online game runs
  let switching = false;  // the game that ran is being ended for the online one
  let lastHeardMs = 0;
  let goneSinceMs = 0;
  // Tests only: each message is held back by a delay between these (in order).
  let linkDelayMs = [0, 0];
  let lastSendAtMs = 0;
  let heldBack = null;  // tests only: a link gone silent keeps what this page sends here

  // Written only when it changes: the status is looked at a few times a second, and each write
  // lays out and paints the page again.
  function status(text) {
    const box = $('online-status');
    if (box.textContent !== text) box.textContent = text;
    box.hidden = !text;
  }
  function offer(text) {
    $('online-offer-text').textContent = text;
    $('online-offer').hidden = false;
  }

  // The signalling server is the page's own, at the same address.
  function options() {
    return fetch('ice-servers.json').then((r) => (r.ok ? r.json() : []), () => [])
      .catch(() => []).then((iceServers) => ({
        host: location.hostname, port: Number(location.port) || (location.protocol === 'https:' ? 443 : 80),
        path: SignalPath, secure: location.protocol === 'https:', debug: 0,
        config: {iceServers: Array.isArray(iceServers) ? iceServers : []},
      }));
  }

  function send(bytes) {
    if (!friend || !friend.open) return;
    if (heldBack) {
      heldBack.push(bytes);
      return;
    }
    // (No destructuring here: emscripten's JavaScript optimizer drops it.)
    const least = linkDelayMs[0], most = linkDelayMs[1];
    if (most <= 0) {
      friend.send(bytes);
      return;
    }
    const at = Math.max(lastSendAtMs, performance.now() + least + Math.random() * (most - least));
    lastSendAtMs = at;
    const channel = friend;
    setTimeout(() => { if (channel.open) channel.send(bytes); }, at - performance.now());
  }

  // Whatever came goes to the game's validator, which refuses it unless it is one whole message
  // of the lockstep's: text as nothing (an empty message), and of anything longer than a
  // message may be only enough to be refused as too large.
  function receive(data) {
    let bytes = new Uint8Array(0);
    if (data instanceof ArrayBuffer) bytes = new Uint8Array(data);
    else if (ArrayBuffer.isView(data)) bytes = new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
    bytes = bytes.subarray(0, MaxMessageBytes + 1);
    lastHeardMs = performance.now();
    const at = Module._malloc(Math.max(bytes.length, 1));
    let wake = false;
    try {
      HEAPU8.set(bytes, at);
      wake = Module._grunzel_online_receive(at, bytes.length) === 1;
    } finally {
      Module._free(at);
    }
    if (wake) page.inputArrived();
  }

  // The friend's page on the other end: messages come and go; its silence is its absence. What
  // comes on a channel another has replaced is no longer the friend's. `firstWord` sees the
  // first message before the game does.
  function take(channel, onOpen, firstWord) {
    friend = channel;
    let heard = false;
    channel.on('open', () => {
      lastHeardMs = performance.now();
      if (onOpen) onOpen();
    });
    channel.on('data', (data) => {
      if (friend !== channel) return;
      if (!heard && firstWord) firstWord();
      heard = true;
      receive(data);
    });
    channel.on('close', () => { if (friend === channel) lastHeardMs = -Infinity; });
    channel.on('error', () => {});
  }
  const friendHere = () => performance.now() - lastHeardMs < GoneAfterMs;

  function start(player, clockStartS) {
    playing = true;
    if (!watching) watching = setInterval(watch, StatusLookMs);
    $('online').hidden = true;
    $('online-invite').hidden = true;
    $('ended').hidden = true;
    // The game that ran ends first; its end is no news.
    switching = Module._grunzel_online_start(player, clockStartS) === 1;
    page.inputArrived();
  }

  // The connection's status is looked at while an online game runs, and only then.
  let watching = null;
  function watch() {
    if (!playing) {
      clearInterval(watching);
      watching = null;
      return;
    }
    const now = performance.now();
    if (now - lastHeardMs < GoneAfterMs) {
      goneSinceMs = 0;
      $('online-offer').hidden = true;
      status('Online: input delay ' + Module._grunzel_online_input_delay_ms() + ' ms');
    } else {
      if (!goneSinceMs) goneSinceMs = now;
      if (now - goneSinceMs < ComeBackMs) {
        status('Your friend is gone. The game waits for them to come back.');
      } else {
        status('Your friend did not come back.');
        offer('Your friend did not come back.');
      }
    }
  }

  function invite() {
    if (!Peer) return;
    leave();
    const code = room.newCode();
    status('Connecting...');
    options().then((o) => {
      peer = new Peer(code, o);
      peer.on('open', () => {
        status('Waiting for your friend...');
        $('online-link').value = room.link(location, code);
        $('online-invite').hidden = false;
      });
      peer.on('connection', (channel) => {
        // A third visitor while the friend is here: the room is full. Its page says so when
        // the channel closes unheard.
        if (friend && friendHere()) {
          channel.on('open', () => channel.close());
          return;
        }
        // The friend's page again (reloaded, or the invitation opened anew) while the game
        // waits for it: it takes up the game where it was.
        if (friend && playing) {
          const gone = friend;
          take(channel, () => {
            gone.close();
            if (Module._grunzel_online_take_up() !== 1) channel.close();
          });
          return;
        }
        take(channel, () => start(1, Math.floor(Date.now() / 1000)));
      });
      peer.on('error', (e) => failed(e));
    });
  }

  function join(code) {
    Module._grunzel_online_hold();
    status('Connecting...');
    options().then((o) => {
      peer = new Peer(room.newCode(), o);
      peer.on('open', () => {
        const channel = peer.connect(code, {reliable: true, serialization: 'raw'});
        let heard = false;
        channel.on('close', () => {
          if (!heard) {
            playing = false;
            status('This game already has two players.');
            offer('This game already has two players.');
          }
        });
        // The game starts with the inviter's first word: a new game's hello, or the game that
        // runs, for this page to take up.
        take(channel, null, () => {
          heard = true;
          start(2, 0);
        });
      });
      peer.on('error', (e) => failed(e));
    });
  }

  function failed(e) {
    if (e.type === 'peer-unavailable') {
      status('No game waits under this invitation: its link is wrong, or the page that made it ' +
             'has closed. Ask your friend for a new one.');
      offer('No game waits under this invitation.');
    } else if (e.type === 'network' || e.type === 'server-error' || e.type === 'socket-error' ||
               e.type === 'socket-closed') {
      if (!playing) status('The server for online play cannot be reached.');
    } else if (!playing) {
      status('Online play could not start: ' + (e.message || e.type));
    }
  }

  // Ends the connection (the friend's page then sees this one gone).
  function disconnect() {
    if (friend) friend.close();
    friend = null;
    if (peer) peer.destroy();
    peer = null;
  }
  function leave() {
    playing = false;
    disconnect();
    $('online').hidden = false;
    $('online-invite').hidden = true;
    $('online-offer').hidden = true;
    status('');
  }

  // The game's end: an online game that its session ended says why.
  const gameEnded = Module.grunzelPage.gameEnded;
  Module.grunzelPage.gameEnded = (code, lastLine, byPlayer) => {
    if (switching) {
      switching = false;
      return;
    }
    if (playing) {
      const why = UTF8ToString(Module._grunzel_online_end_message());
      playing = false;
      status(why);
      // This page's last messages (the hash that shows the friend's page the desync too) still
      // go out before the connection ends.
      setTimeout(disconnect, LingerMs);
    }
    gameEnded(code, lastLine, byPlayer);
  };
  Module.grunzelOnline = {send};

  if (!Peer) {
    $('online').hidden = true;
    return;
  }
  $('online').hidden = false;
  $('online').addEventListener('click', invite);
  $('online-copy').addEventListener('click', () => {
    const field = $('online-link');
    field.select();
    if (navigator.clipboard) navigator.clipboard.writeText(field.value).catch(() => {});
  });
  $('online-alone').addEventListener('click', () => {
    leave();
    switching = Module._grunzel_online_leave() === 1;
    page.inputArrived();
  });
  $('online-again').addEventListener('click', () => {
    switching = Module._grunzel_online_leave() === 1;
    invite();
  });

  // Tests only: online games of a fixed length (?onlineEnd=MS), set before the friend's page
  // joins, which it does as soon as it has loaded.
  if (page.testMode) {
    const endMs = Number(new URLSearchParams(location.search).get('onlineEnd'));
    if (endMs > 0) Module._grunzel_test_online(endMs);
  }
  const code = room.fromFragment(location.hash);
  if (code === null) status('This invitation link is damaged: ask your friend for a new one.');
  if (code) join(code);

  // Tests only.
  if (page.testMode) {
    window.grunzelOnlineTest = {
      status: () => $('online-status').textContent,
      link: () => $('online-link').value,
      playing: () => playing,
      delayMs: () => Module._grunzel_online_input_delay_ms(),
      setLinkDelay: (least, most) => { linkDelayMs = [least, most]; },
      // The link goes silent (as a network that drops out) and comes back with what was sent.
      silence: (on) => {
        if (on) {
          heldBack = heldBack || [];
        } else {
          const held = heldBack || [];
          heldBack = null;
          held.forEach(send);
        }
      },
      invite,
      endAt: (ms) => Module._grunzel_test_online(ms),
      // Sends `data` as it is, past the game: a forged message for the friend's page.
      sendRaw: (data) => friend.send(data),
      leave: () => { if (friend) friend.close(); },
    };
  }
};
