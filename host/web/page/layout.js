// Where the page's parts stand (bundled into grunzel.js ahead of page.js). The picture takes the
// largest 4:3 area of what the device shows, centred: the visual viewport, which a phone's
// browser keeps to the screen, not the layout viewport, which it may widen. Beside the picture
// (a sideways phone) or below it (an upright one) a strip holds the on-screen keys on a touch
// screen, and the strip across from it the sound's notice; where the picture leaves no room for
// a thumb (a 4:3 screen), it shrinks to leave a strip on either side.
'use strict';

Module.grunzelLayout = (function () {
  // CSS pixels a thumb's key needs beside or below the picture.
  const ControlStripPx = 76;
  // The smallest strips a notice stands in, above the picture (its height) and beside it (its
  // width, for a few words a line); smaller, and it stands on the picture.
  const NoticeStripHeightPx = 48, NoticeStripWidthPx = 140;
  const listeners = [];
  let placed = null;

  const touchScreen = () => navigator.maxTouchPoints > 0;

  // What the device shows, in CSS pixels of the page.
  function visible() {
    const v = window.visualViewport;
    if (v) return {left: v.offsetLeft, top: v.offsetTop, width: v.width, height: v.height};
    const d = document.documentElement;
    return {left: 0, top: 0, width: d.clientWidth, height: d.clientHeight};
  }

  // The area the picture may fill: all that shows, but on a touch screen with no strip left
  // for the keys, that less a strip on each side across the longer way.
  function room() {
    const r = visible();
    if (!touchScreen()) return r;
    const fitWidth = Math.min(r.width, r.height * 4 / 3);
    const fitHeight = fitWidth * 3 / 4;
    if (Math.max(r.width - fitWidth, r.height - fitHeight) >= ControlStripPx) return r;
    if (r.width >= r.height) {
      return {left: r.left + ControlStripPx, top: r.top, width: r.width - 2 * ControlStripPx,
              height: r.height};
    }
    return {left: r.left, top: r.top + ControlStripPx, width: r.width,
            height: r.height - 2 * ControlStripPx};
  }

  // The picture stands at `picture` (CSS pixels): the strips around it follow.
  function place(picture) {
    const r = visible();
    const below = r.top + r.height - (picture.top + picture.height);
    const right = r.left + r.width - (picture.left + picture.width);
    const above = picture.top - r.top, left = picture.left - r.left;
    let controls, notice;
    if (below >= right) {
      controls = {left: r.left, top: picture.top + picture.height, width: r.width, height: below,
                  across: true};
      notice = {left: r.left, top: r.top, width: r.width, height: above, across: true};
    } else {
      controls = {left: picture.left + picture.width, top: r.top, width: right, height: r.height,
                  across: false};
      notice = {left: r.left, top: r.top, width: left, height: r.height, across: false};
    }
    if (notice.across ? notice.height < NoticeStripHeightPx : notice.width < NoticeStripWidthPx) {
      notice = null;
    }
    placed = {picture, controls, notice};
    for (const listener of listeners) listener(placed);
  }

  return {
    room, place, touchScreen,
    // `listener(placed)` runs whenever the picture moved.
    onPlaced(listener) {
      listeners.push(listener);
      if (placed) listener(placed);
    },
    // `layout` runs whenever what the device shows changes size.
    watch(layout) {
      window.addEventListener('resize', layout);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
    },
  };
})();
