// The page's sound device (bundled into grunzel.js ahead of sound.js): the code of an
// AudioWorklet processor, which sound.js loads from its own text. The game's mix arrives in
// chunks, each the frames first..first+n of the mix since switch-on and the offset at which
// they play on the device's frames. Contiguous chunks keep one offset, so that the mix plays
// sample for sample; a chunk whose offset strays further than a timer's jitter (the page skipped
// ahead after a stall, or the clocks drifted apart) sets a new one. What is due before the
// device's present frame is dropped, never played late; nothing due plays silence.
'use strict';

Module.grunzelWorkletMain = function () {
  // How far a chunk's offset may stray from the one in use (frames; 20 ms at 48 kHz).
  const StrayFrames = 960;
  // A new start lies at least this far ahead of the device's present frame (a render quantum).
  const LeadFrames = 128;

  class GrunzelSound extends AudioWorkletProcessor {
    constructor() {
      super();
      this.chunks = [];
      this.offset = null;
      // For tests: frames dropped because they came too late, and new offsets taken.
      this.stale = 0;
      this.anchors = 0;
      this.played = 0;
      this.port.onmessage = (event) => {
        const data = event.data;
        if (data.stats) {
          this.port.postMessage({stale: this.stale, anchors: this.anchors, played: this.played});
          return;
        }
        if (this.offset === null || Math.abs(data.offset - this.offset) > StrayFrames) {
          // A new start never lies in the past: the page's estimate of the device's clock may
          // be off just after a stall.
          this.offset = Math.max(data.offset, currentFrame + LeadFrames - data.first);
          ++this.anchors;
        }
        this.chunks.push({first: data.first, samples: data.samples, at: 0});
      };
    }

    process(inputs, outputs) {
      const out = outputs[0][0];
      out.fill(0);
      const now = currentFrame;
      let i = 0;
      while (i < out.length && this.chunks.length) {
        const chunk = this.chunks[0];
        const start = chunk.first + this.offset;
        const frame = now + i;
        const from = Math.max(chunk.at, frame - start);
        if (from >= chunk.samples.length) {
          this.stale += chunk.samples.length - chunk.at;
          this.chunks.shift();
          continue;
        }
        if (start + from > frame) {
          i = Math.min(out.length, start + from - now);
          continue;
        }
        this.stale += from - chunk.at;
        const n = Math.min(chunk.samples.length - from, out.length - i);
        out.set(chunk.samples.subarray(from, from + n), i);
        chunk.at = from + n;
        this.played += n;
        i += n;
        if (chunk.at === chunk.samples.length) this.chunks.shift();
      }
      return true;
    }
  }
  registerProcessor('grunzel-sound', GrunzelSound);
};
