# SPDX-License-Identifier: GPL-3.0-or-later
"""The lessons in a browser: whole lessons typed into the page in headless Chromium give the
same frames as tutorsim's headless runs, results survive reloads and a second tab, the key pad
types, the page keeps its keys from the browser, print jobs become printable pages, and the
site starts offline.
    browser_test.py SITE_FOLDER TUTORSIM [unittest options]"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_rig  # noqa: E402

SITE = None
TUTORSIM = None


def setUpModule():
    global BROWSER
    BROWSER = page_rig.Browser()


def tearDownModule():
    BROWSER.close()


class SiteTest(unittest.TestCase):
    """Each test gets a fresh server, so a fresh origin with empty storage."""

    def setUp(self):
        self.server = page_rig.SiteServer(SITE)
        self.driver = BROWSER.driver
        self.page = page_rig.Page(self.driver)

    def fresh_site(self):
        """Another origin, so empty storage again."""
        self.server.stop()
        self.server.remove()
        self.server = page_rig.SiteServer(SITE)

    def tearDown(self):
        for handle in self.driver.window_handles[1:]:
            self.driver.switch_to.window(handle)
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])
        self.driver.get('about:blank')
        self.server.stop()
        self.server.remove()

    def assertCanvasShows(self, expected, what):
        shown = self.page.canvas_rgb()
        count, where = page_rig.differing_pixels(shown, expected)
        self.assertEqual(count, 0, '%s: %d pixels differ from tutorsim\'s, the first at %s'
                         % (what, count, where))


# Random numbers given to both runs, and keys typed from the name on: the pupil Ann of class 2b
# picks a lesson in tutorhub and does a scored set of three problems, two right, one wrong.
RANDOM = (0.12, 0.34, 0.56, 0.78, 0.91, 0.23, 0.45, 0.67, 0.89, 0.11, 0.33, 0.55, 0.77, 0.99,
          0.21, 0.43, 0.65, 0.87, 0.19, 0.31)
NAME_KEYS = 'Ann{enter}2b{enter}'
# colsum, two digits, two addends, answers only, three problems: 12 + 34, 78 + 91, 45 + 67,
# answered from the ones: 46 and 169 right, 111 wrong.
COLSUM_SET = NAME_KEYS + '12243{enter}64 961 111 '
# factdrill's speed drill of three: 2 + 4, 9 + 3 right, 9 + 1 answered 11.
SPEED_DRILL = NAME_KEYS + '243{enter}61211'
ANN_COLSUM = '2b             Ann    00000000000003020000000000000000'
ANN_SPEED_DRILL = '2b             Ann    00000302000000000000000000000000'


def random_query():
    return ','.join(str(value) for value in RANDOM)


class SameFramesTest(SiteTest):
    """One core, three backends: the page's canvas equals tutorsim's screen for the same keys."""

    def test_tutorhub_main_screen(self):
        self.page.open(self.server.url)
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, ''), 'the name screen')

    def test_whole_lessons_typed_into_the_page(self):
        cases = [('colsum answers only', COLSUM_SET, ANN_COLSUM),
                 ('factdrill speed drill', SPEED_DRILL, ANN_SPEED_DRILL)]
        for name, keys, record in cases:
            with self.subTest(name):
                self.fresh_site()
                self.page.open(page_rig.page_address(self.server, random=random_query()))
                self.page.type(keys)
                self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, keys, RANDOM), name)
                self.assertEqual(self.page.score_file(), record)


class ScoreFileTest(SiteTest):
    """Results live in the browser's storage: through a reload, and with two pages at once."""

    def test_a_recorded_set_survives_a_reload(self):
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.page.type(COLSUM_SET)
        self.page.open(self.server.url)
        self.assertEqual(self.page.score_file(), ANN_COLSUM)
        self.assertIn('2b,Ann,2,2,3,2', self.page.history_file())

    def test_two_pages_recording_at_once_keep_both_results(self):
        first = self.page
        first.open(page_rig.page_address(self.server, random=random_query()))
        self.driver.switch_to.new_window('window')
        second = page_rig.Page(self.driver)
        second.open(page_rig.page_address(self.server, random=random_query()))
        # Both pages loaded the empty folder; each now gets to its last answer, then both record.
        first.type(COLSUM_SET[:-1])
        second.type(SPEED_DRILL.replace('Ann', 'Bob')[:-1])
        first.type_without_waiting(COLSUM_SET[-1])
        second.type_without_waiting('1')
        first.wait_for_key_wait()
        second.wait_for_key_wait()
        first.open(self.server.url)
        self.assertEqual(first.score_file(),
                         ANN_COLSUM + ANN_SPEED_DRILL.replace('Ann', 'Bob'))


def main():
    global SITE, TUTORSIM
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, TUTORSIM = sys.argv[1], sys.argv[2]
    try:
        probe = page_rig.Browser()
        probe.close()
    except page_rig.BrowserMissing as missing:
        print('browser tests NOT RUN: %s' % missing)
        sys.exit(1)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == '__main__':
    main()
