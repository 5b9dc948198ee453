// The browser's pointer over the canvas follows the rule the window's does
// (host/core/desktop_pointer.h): seen where the game shows its own mouse pointer, hidden where
// it shows none.
export async function pointerTests({test, expect, sleep, browser, base, openPage, ready, until,
                                    playToNamePrompt}) {
  // The same screens and the same rule as the window's test (tests/window/window_test.sh).
  await test('the browser\'s pointer is seen over the setup screen\'s words and hidden over the ' +
             'race', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await playToNamePrompt(page);
    const cursor = () => page.$eval('#screen', (c) => getComputedStyle(c).cursor);
    expect(await cursor() === 'none', 'the pointer is seen over the name prompt, which has none');
    await page.keyboard.type('ann');
    await page.keyboard.press('Enter');
    await until(page, () => grunzelTest.screenHas('HIGHLITED'), 'the setup screen');
    // The word Human, text row 3, columns 19 to 23, where the game draws its own pointer.
    const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    await page.mouse.move(box.x + box.width * 21 / 80, box.y + box.height * 5 / 50);
    await until(page, () => getComputedStyle(document.getElementById('screen')).cursor !== 'none',
                'the pointer over the setup screen\'s words', 3000);
    // Keys the game sees only at port 60h are held for a while.
    const hold = async (key) => {
      await page.keyboard.down(key);
      await sleep(300);
      await page.keyboard.up(key);
    };
    await hold('h');
    await until(page, () => grunzelTest.screenHas('Player 2, enter your name'), 'the second name');
    await page.keyboard.type('bo');
    await page.keyboard.press('Enter');
    await until(page, () => grunzelTest.screenHas('Press any key to start'), 'the start prompt');
    // A key pressed while the game still draws the screen is flushed with the keys before it:
    // the race starts at a press once the game waits for one.
    for (let tries = 0; tries < 10 && !await page.evaluate(() => Module._grunzel_graphics_mode());
         ++tries) {
      await hold('Space');
      await sleep(200);
    }
    await until(page, () => Module._grunzel_graphics_mode(), 'the race');
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await until(page, () => getComputedStyle(document.getElementById('screen')).cursor === 'none',
                'the pointer hidden over the race', 3000);
    await page.close();
  });
}
