// Rules of the machine the page shares with the window, decided once in the host core: the
// browser's pointer over the canvas (host/core/desktop_pointer.h: seen where the game shows its
// own mouse pointer, hidden where it shows none), and what skips the intro
// (host/events/intro_skip.h); and how Ctrl+Break ends the game (host/core/host_input.h).

// How the game ends on Ctrl+Break, in every host.
const BreakExitCode = 255;

export async function hostRuleTests({test, expect, sleep, browser, base, openPage, ready, until,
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

  await test('a pad\'s button skips the intro, as in the intro player', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await page.evaluate(() => grunzelTest.pads.connect(1, false));
    await page.evaluate(() => { grunzelTest.play(); });
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    const ButtonY = 3;  // host::pads::Button::Y, which does nothing on the name prompt
    await page.evaluate((b) => grunzelTest.pads.press(1, b, true), ButtonY);
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the name prompt',
                3000);
    await page.evaluate((b) => grunzelTest.pads.press(1, b, false), ButtonY);
    await page.close();
  });

  await test('Ctrl+Break ends the game; the page says so and plays again', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await playToNamePrompt(page);
    await page.keyboard.down('Control');
    await page.keyboard.press('Pause');
    await page.keyboard.up('Control');
    await until(page, () => !document.getElementById('ended').hidden, 'the end of the game');
    // The players read words for them; the exit code is for tests.
    const said = await page.$eval('#ended-text', (e) => e.textContent);
    expect(/Thanks for playing/.test(said) && !/code/.test(said), `the page says "${said}"`);
    // The end report: the screen's last line, as the window reports it, without the break's ^C.
    const words = await page.evaluate(() => grunzelTest.lastWords());
    expect(words.startsWith('Player 1, enter your name') && !words.includes('^C'),
           `the end report says "${words}"`);
    const code = await page.evaluate(() => grunzelTest.lastExitCode());
    expect(code === BreakExitCode, `the game ended with ${code}, not ${BreakExitCode}`);
    await page.click('#again');
    await until(page, () => document.getElementById('ended').hidden, 'a new game');
    await until(page, () => grunzelTest.introShowing(), 'the new game\'s intro');
    await page.keyboard.press('Escape');
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'),
                'the prompt of the new game');
    await page.close();
  });
}
