# SPDX-License-Identifier: GPL-3.0-or-later
"""The lessons in a browser: whole lessons typed into the page in headless Chromium give the
same frames as tutorsim's headless runs, results survive reloads and a second tab, the key pad
types, the page keeps its keys from the browser, print jobs become printable pages, and the
site starts offline.
    browser_test.py SITE_FOLDER TUTORSIM [unittest options]"""

import json
import os
import subprocess
import sys
import time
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
            page_rig.Page(self.driver).let_go()
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])
        page_rig.Page(self.driver).let_go()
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
# The same set with the third answer right too.
COLSUM_ALL_RIGHT = NAME_KEYS + '12243{enter}64 961 211 '
# factdrill's speed drill of three: 2 + 4, 9 + 3 right, 9 + 1 answered 11.
SPEED_DRILL = NAME_KEYS + '243{enter}61211'
ANN_COLSUM = '2b             Ann    00000000000003020000000000000000'
ANN_SPEED_DRILL = '2b             Ann    00000302000000000000000000000000'
# "Practise my facts" for a new pupil: 1 + 1, 2 + 1 and 1 + 2 in turn, ten answered right at
# once, and Space at the grid of the pupil's facts that ends the set.
PRACTICE_SET = NAME_KEYS + '5 2 3 3 2 3 3 2 3 3 2  '
ANN_PRACTICE = '2b             Ann    00000000000000001010000000000000'


def random_query():
    return ','.join(str(value) for value in RANDOM)


class SameFramesTest(SiteTest):
    """One core, three backends: the page's canvas equals tutorsim's screen for the same keys."""

    def test_tutorhub_main_screen(self):
        self.page.open(self.server.url)
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, ''), 'the name screen')

    def test_whole_lessons_typed_into_the_page(self):
        cases = [('colsum answers only', COLSUM_SET, ANN_COLSUM),
                 ('factdrill speed drill', SPEED_DRILL, ANN_SPEED_DRILL),
                 ('factpractice set', PRACTICE_SET, ANN_PRACTICE)]
        for name, keys, record in cases:
            with self.subTest(name):
                self.fresh_site()
                self.page.open(page_rig.page_address(self.server, random=random_query()))
                self.page.type(keys)
                self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, keys, RANDOM), name)
                self.assertEqual(self.page.score_file(), record)
        # Each answer of the drill and the practice is kept in the browser's folder.
        answers = self.page.data_file('answers.csv').splitlines()
        self.assertEqual(len(answers), 1 + 10)
        self.assertTrue(all(',2b,Ann,factpractice,3,' in line for line in answers[1:]))


class ScoreFileTest(SiteTest):
    """Results live in the browser's storage: through a reload, and with two pages at once."""

    def test_a_recorded_set_survives_a_reload(self):
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.page.type(COLSUM_SET)
        self.assertEqual(self.page.score_file(), ANN_COLSUM)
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

    def test_the_teachers_view_shows_what_another_tab_recorded_since_this_one_opened(self):
        first = self.page
        first.open(self.server.url)
        self.driver.switch_to.new_window('window')
        second = page_rig.Page(self.driver)
        second.open(page_rig.page_address(self.server, random=random_query()))
        second.type(COLSUM_SET)
        first.type('{f2}{enter}')
        folder = page_rig.tempfile.mkdtemp(prefix='tutor-view-')
        try:
            with open(os.path.join(folder, 'Scores.DAT'), 'w') as scores:
                scores.write(second.score_file())
            with open(os.path.join(folder, 'history.csv'), 'w', newline='') as history:
                history.write(second.history_file())
            first.focus()
            self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, '{f2}{enter}', folder=folder),
                                   "the class progress with the other tab's result")
        finally:
            page_rig.shutil.rmtree(folder, ignore_errors=True)


class StorageTroubleTest(SiteTest):
    """A browser whose storage fails says so on the page, in a teacher's words, and a folder it
    could not read is never written back over the stored one."""

    def trouble(self):
        return self.page.script('return document.getElementById("storage-trouble").textContent')

    def test_storage_that_cannot_be_read_is_told_and_left_alone(self):
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.page.type(COLSUM_SET)
        self.assertEqual(self.trouble(), '')
        # The same site again, in a browser that now fails to read its storage but still writes.
        refusal = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
            'source': 'IDBObjectStore.prototype.get = () => {'
                      '  const request = {};'
                      '  setTimeout(() => request.onerror({ preventDefault() {} }));'
                      '  return request; };'})
        try:
            self.page.open(page_rig.page_address(self.server, random=random_query()))
            self.assertTrue(self.trouble().startswith(
                'This browser could not read the saved scores, so results are not being kept'))
            self.page.type(SPEED_DRILL.replace('Ann', 'Bob'))
        finally:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', refusal)
        self.page.open(self.server.url)
        self.assertEqual(self.trouble(), '')
        self.assertEqual(self.page.score_file(), ANN_COLSUM)

    def test_a_result_that_cannot_be_stored_is_told_and_the_lesson_goes_on(self):
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        # As when the storage is full: the write's transaction ends without completing.
        self.page.script('IDBObjectStore.prototype.put = function () {'
                         '  this.transaction.abort(); return {}; };')
        self.page.type(COLSUM_SET)
        self.assertTrue(self.trouble().startswith(
            'This browser could not save the last result, so it may be lost'))
        self.page.open(self.server.url)
        self.assertEqual(self.page.score_file(), '')


class SpeechTest(SiteTest):
    """The page hands the browser's synthesiser the texts tutorsim's headless voice says."""

    def test_the_page_says_what_the_headless_run_says(self):
        keys = NAME_KEYS + '2'
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.page.type(keys)
        said = [text for text in self.page.script('return Module.tutorPage.said') if text]
        expected = page_rig.tutorsim_speech(TUTORSIM, keys, RANDOM)
        self.assertGreater(len(expected), 3)
        self.assertEqual(said, expected)


class ReadingAloudTest(SiteTest):
    """F9 and the page's buttons turn reading aloud off and on; the device keeps its choice over
    reloads, and the school's settings file beside the site can start it off."""

    def said(self):
        return [text for text in self.page.script('return Module.tutorPage.said') if text]

    def voice_button(self):
        return self.page.script('const b = document.getElementById("reading-aloud");'
                                'return [b.textContent, b.getAttribute("aria-pressed")];')

    def test_f9_turns_it_off_for_this_device_and_a_button_on_again(self):
        address = page_rig.page_address(self.server, random=random_query(), pad=1)
        self.page.open(address)
        self.assertEqual(self.voice_button(), ['Voice on', 'true'])
        self.page.type('{f9}')
        self.assertEqual(self.voice_button(), ['Voice off', 'false'])
        self.assertEqual(self.page.script('return localStorage.getItem("tutor-reading-aloud")'),
                         'off')
        # Kept through a reload: nothing is said, and the screens are those of any run.
        self.page.open(address)
        self.assertEqual(self.voice_button(), ['Voice off', 'false'])
        self.page.type(NAME_KEYS + '2')
        self.assertEqual(self.said(), [])
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, NAME_KEYS + '2', RANDOM),
                               'the lesson with reading aloud off')
        self.assertFalse(self.page.script(
            'return document.querySelector(\'#pad button[data-key="F8"]\') !== null'),
            'no "say it again" while nothing is said')
        # The key pad's switch turns it on again, for the next start too.
        self.driver.find_element('css selector', '#pad button[data-key="F9"]').click()
        self.page.wait_for_key_wait()
        self.assertEqual(self.voice_button(), ['Voice on', 'true'])
        self.assertTrue(self.page.script(
            'return document.querySelector(\'#pad button[data-key="F8"]\') !== null'))
        self.page.open(address)
        self.page.type(NAME_KEYS + '2')
        self.assertEqual(self.said(), page_rig.tutorsim_speech(TUTORSIM, NAME_KEYS + '2', RANDOM))

    def test_the_site_setting_starts_it_off_until_the_device_chooses(self):
        with open(self.server.path('tutorhub.conf'), 'w') as settings:
            settings.write("# the library's tablets\nspeech = off\n")
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.assertEqual(self.voice_button(), ['Voice off', 'false'])
        self.page.type(NAME_KEYS + '2')
        self.assertEqual(self.said(), [])
        self.page.type('{f9}')
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.assertEqual(self.voice_button(), ['Voice on', 'true'])

    def test_a_settings_file_that_cannot_be_read_is_told(self):
        with open(self.server.path('tutorhub.conf'), 'w') as settings:
            settings.write('speech = quiet\n')
        self.page.open(self.server.url)
        self.assertEqual(
            self.page.script('return document.getElementById("storage-trouble").textContent'),
            "The site's settings cannot be read (tutorhub.conf:1: speech wants on or off), so "
            "the teacher's view stays shut. Ask who looks after the site.")
        self.assertEqual(self.voice_button(), ['Voice on', 'true'])


class ImportTest(SiteTest):
    """The teacher's view adds the results of another browser's or computer's files to those the
    browser holds, and refuses a file that is neither a score file nor a history."""

    def pick(self, *paths):
        """The files picked in the page's file dialog; what the page then says."""
        self.page.script('const said = document.getElementById("import-said");'
                         'said.textContent = "";'
                         'document.getElementById("import-files").hidden = false;')
        self.driver.find_element('id', 'import-files').send_keys('\n'.join(paths))
        self.page.wait_until('/[.:]$/.test(document.getElementById("import-said").textContent)',
                             what='the import')
        return self.page.script('return document.getElementById("import-said").textContent')

    def test_results_from_files_are_added_to_the_browsers_and_shown(self):
        folder = page_rig.tempfile.mkdtemp(prefix='tutor-import-')
        try:
            page_rig.tutorsim_screen(TUTORSIM, COLSUM_SET, RANDOM, folder=folder)
            with open(os.path.join(folder, 'history.csv')) as history:
                imported_lines = history.read().splitlines()[1:]
            with open(os.path.join(folder, 'notes.txt'), 'w') as notes:
                notes.write('not results\n')
            # The browser holds a result of its own for the same pupil.
            self.page.open(page_rig.page_address(self.server, random=random_query()))
            self.page.type(SPEED_DRILL)
            own_lines = self.page.history_file().splitlines()[1:]
            self.page.open(self.server.url)
            self.page.type('{f2}')
            self.page.wait_until('!document.getElementById("import").hidden', what='the offer')

            self.assertEqual(self.pick(os.path.join(folder, 'notes.txt')),
                             'notes.txt is not a score file or a history: nothing was added.')
            self.assertEqual(self.page.score_file(), ANN_SPEED_DRILL)

            self.assertEqual(self.pick(os.path.join(folder, 'Scores.DAT'),
                                       os.path.join(folder, 'history.csv')),
                             'Added 1 result of a pupil already here and 1 history line. '
                             'Esc, then F2 shows them.')
            self.assertEqual(self.page.score_file(),
                             '2b             Ann    00000302000003020000000000000000')
            history = self.page.history_file()
            self.assertEqual(sorted(history.splitlines()[1:]), sorted(own_lines + imported_lines))
            # The view, opened again, shows the files as tutorsim's view shows the same files.
            with open(os.path.join(folder, 'Scores.DAT'), 'w') as scores:
                scores.write(self.page.score_file())
            with open(os.path.join(folder, 'history.csv'), 'w', newline='') as lines:
                lines.write(history)
            self.page.type('{esc}{f2}{enter}')
            self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, '{f2}{enter}', folder=folder),
                                   'the class progress with the added results')
        finally:
            page_rig.shutil.rmtree(folder, ignore_errors=True)


    def test_a_later_round_of_the_same_files_updates_the_result(self):
        folder = page_rig.tempfile.mkdtemp(prefix='tutor-import-')
        try:
            page_rig.tutorsim_screen(TUTORSIM, COLSUM_SET, RANDOM, folder=folder)
            files = (os.path.join(folder, 'Scores.DAT'), os.path.join(folder, 'history.csv'))
            self.page.open(self.server.url)
            self.page.type('{f2}')
            self.page.wait_until('!document.getElementById("import").hidden', what='the offer')
            self.assertEqual(self.pick(*files),
                             'Added 1 new pupil with their results and 1 history line. '
                             'Esc, then F2 shows them.')
            # A week on, the computer's files bring Ann's next set of the same lesson.
            page_rig.tutorsim_screen(TUTORSIM, COLSUM_ALL_RIGHT, RANDOM, folder=folder,
                                     date='01-12-2027')
            self.assertEqual(self.pick(*files),
                             'Added 1 history line; 1 result updated to a later set. '
                             'Esc, then F2 shows them.')
            self.assertEqual(self.page.score_file(),
                             '2b             Ann    00000000000003030000000000000000')
            self.assertEqual(self.pick(*files),
                             'Nothing new: every result in those files is here already.')
        finally:
            page_rig.shutil.rmtree(folder, ignore_errors=True)

    def test_what_one_browser_exports_another_adds(self):
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.page.type(COLSUM_SET)
        self.page.open(self.server.url)
        # The downloads are caught in the page instead of going to the disk.
        self.page.script('''
            window.caught = {};
            HTMLAnchorElement.prototype.click = function () {
              const name = this.download;
              fetch(this.href).then((answer) => answer.text())
                  .then((text) => (window.caught[name] = text));
            };''')
        self.page.type('{f2}{enter}e')
        self.page.wait_until('Object.keys(window.caught).length === 3', what='the downloads')
        caught = self.page.script('return window.caught')
        self.assertEqual(caught['Scores.DAT'], ANN_COLSUM)
        # The spreadsheet went with the download: the stored folder keeps the class's files.
        self.assertEqual(sorted(self.page.script('return FS.readdir("/data")')),
                         ['.', '..', 'Scores.DAT', 'history.csv'])
        folder = page_rig.tempfile.mkdtemp(prefix='tutor-export-')
        try:
            for name in ('Scores.DAT', 'history.csv'):
                with open(os.path.join(folder, name), 'w', newline='') as file:
                    file.write(caught[name])
            self.fresh_site()
            self.page.open(self.server.url)
            self.page.type('{f2}')
            self.assertEqual(self.pick(os.path.join(folder, 'Scores.DAT'),
                                       os.path.join(folder, 'history.csv')),
                             'Added 1 new pupil with their results and 1 history line. '
                             'Esc, then F2 shows them.')
            self.assertEqual(self.page.score_file(), ANN_COLSUM)
            self.assertEqual(self.page.history_file(), caught['history.csv'])
        finally:
            page_rig.shutil.rmtree(folder, ignore_errors=True)


class KeyPadTest(SiteTest):
    """Taps on the on-screen key pad are keys: a whole speed drill done by taps."""

    def tap(self, *keys):
        for key in keys:
            button = self.driver.find_element(
                'css selector', '#pad button[data-key="%s"]' % key)
            button.click()
            self.page.wait_for_key_wait()

    def pad_has(self, key):
        return self.page.script(
            'return document.querySelector(\'#pad button[data-key="%s"]\') !== null' % key)

    def test_a_speed_drill_by_taps_records_the_same_result(self):
        self.page.open(page_rig.page_address(self.server, random=random_query(), pad=1))
        self.assertTrue(self.page.script('return !document.getElementById("pad").hidden'))
        # Letters while the name is asked, a capital first; the lesson keys after it.
        self.assertTrue(self.pad_has('q'))
        self.tap('a', 'n', 'n', 'Enter', '2', 'b', 'Enter')
        self.assertFalse(self.pad_has('q'))
        self.tap('2', '4', '3', 'Enter', '6', '1', '2', '1', '1')
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, SPEED_DRILL, RANDOM),
                               'the drill done by taps')
        self.assertEqual(self.page.score_file(), ANN_SPEED_DRILL)

    def test_the_teachers_view_by_taps(self):
        self.page.open(page_rig.page_address(self.server, random=random_query(), pad=1))
        self.tap('a', 'n', 'n', 'Enter', '2', 'b', 'Enter')
        self.tap('1', '2', '2', '4', '3', 'Enter', '6', '4', ' ', '9', '6', '1', ' ', '1', '1', '1',
                 ' ')
        self.assertEqual(self.page.score_file(), ANN_COLSUM)
        self.page.open(page_rig.page_address(self.server, pad=1))
        teacher = self.driver.find_element('id', 'teacher')
        self.assertTrue(teacher.is_displayed())
        teacher.click()
        self.page.wait_for_key_wait()
        self.assertFalse(teacher.is_displayed())
        # Esc among the letters goes back from the class question to the name screen.
        self.tap('Escape')
        self.assertTrue(teacher.is_displayed())
        teacher.click()
        self.page.wait_for_key_wait()
        # The class question takes letters; the table then the teacher's keys.
        self.tap('Enter')
        self.assertTrue(self.pad_has('PageDown') and self.pad_has('e') and self.pad_has('Escape'))
        folder = page_rig.tempfile.mkdtemp(prefix='tutor-taps-')
        try:
            for name in ('Scores.DAT', 'history.csv'):
                with open(os.path.join(folder, name), 'w', newline='') as file:
                    file.write(self.page.data_file(name))
            self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, '{f2}{enter}', folder=folder),
                                   'the class progress by taps')
        finally:
            page_rig.shutil.rmtree(folder, ignore_errors=True)
        self.tap('p', 'n', 'Escape')
        self.assertTrue(self.pad_has('q'))
        self.assertTrue(teacher.is_displayed())


def teacher_code_line(code):
    """The settings line the desktop's tutorhub --hash-teacher-code prints for the code."""
    tutorhub = os.path.join(os.path.dirname(TUTORSIM), 'tutorhub')
    made = subprocess.run([tutorhub, '--hash-teacher-code'], input='%s\n%s\n' % (code, code),
                          capture_output=True, text=True, check=True, timeout=60)
    line = made.stdout.strip()
    assert line.startswith('teacher-code = $argon2id$'), line
    return line


class TeacherCodeTest(SiteTest):
    """With a teacher code in the site's settings file, the teacher's view opens only for the
    code, checked in the page against the hash the desktop's tutorhub made."""

    def class_progress(self):
        folder = page_rig.tempfile.mkdtemp(prefix='tutor-code-')
        try:
            return page_rig.tutorsim_screen(TUTORSIM, '{f2}{enter}', folder=folder)
        finally:
            page_rig.shutil.rmtree(folder, ignore_errors=True)

    def shows_class_progress(self):
        count, _ = page_rig.differing_pixels(self.page.canvas_rgb(), self.class_progress())
        return count == 0

    def test_the_view_opens_for_the_right_code_only(self):
        with open(self.server.path('tutorhub.conf'), 'w') as settings:
            settings.write(teacher_code_line('owls 42!') + '\n')
        self.page.open(page_rig.page_address(self.server, pad=1))
        # The name screen's button asks for the code instead of opening the view.
        self.driver.find_element('id', 'teacher').click()
        self.page.wait_for_key_wait()
        self.page.type('owls 41!{enter}')
        self.page.type('{enter}')
        self.assertFalse(self.shows_class_progress(), 'a wrong code opened the view')
        # The wrong code was wiped from the field; the right one opens the view.
        self.page.type('owls 42!{enter}')
        self.page.type('{enter}')
        self.assertTrue(self.shows_class_progress(), 'the right code did not open the view')

    def test_the_code_is_checked_offline_too(self):
        with open(self.server.path('tutorhub.conf'), 'w') as settings:
            settings.write(teacher_code_line('owls 42!') + '\n')
        self.page.open(self.server.url)
        self.page.wait_until('caches.keys().then((names) => caches.open(names[0]))'
                             '.then((cache) => cache.keys()).then((kept) => (window.kept ='
                             ' kept.map((request) => new URL(request.url).pathname))) &&'
                             ' window.kept && window.kept.includes("/code-check.js")',
                             what='the check kept for offline starts')
        self.server.stop()
        self.server.stop = lambda: None
        self.page.open(self.server.url)
        self.page.type('{f2}')
        self.page.type('owls 42!{enter}')
        self.page.type('{enter}')
        self.assertTrue(self.shows_class_progress(), 'the code was not checked offline')

    def test_a_damaged_settings_file_keeps_the_view_shut(self):
        for name, text in (('a damaged hash', 'teacher-code = $argon2id$v=19$m=65536\n'),
                           ('an unreadable file', 'teacher-code\n')):
            with self.subTest(name):
                self.fresh_site()
                with open(self.server.path('tutorhub.conf'), 'w') as settings:
                    settings.write(text)
                self.page.open(self.server.url)
                self.page.type('{f2}{enter}')
                self.assertFalse(self.shows_class_progress(), name + ' opened the view')

    def test_without_a_code_the_view_opens_at_once(self):
        self.page.open(self.server.url)
        self.page.type('{f2}{enter}')
        self.assertTrue(self.shows_class_progress())


class UpdateTest(SiteTest):
    """A new site is in use by the second load, from a plain static server that sends only
    Last-Modified, for files dated a month back (which browsers would otherwise keep for days)."""

    def test_a_new_site_is_in_use_by_the_second_load(self):
        self.server.date_back(30)
        self.page.open(self.server.url)
        self.page.wait_until('navigator.serviceWorker.controller !== null', what='the worker')
        old = self.page.script('return document.querySelector("script[src^=\'tutor.js\']").src')
        # The new site: another version in the page and the worker, still dated long ago.
        version = old.split('?v=')[1]
        for name in ('index.html', 'service-worker.js'):
            with open(self.server.path(name)) as file:
                text = file.read()
            text = text.replace(version, 'fresh' + version[5:])
            if name == 'index.html':
                text = text.replace('<title>', '<meta name="site" content="new"><title>')
            with open(self.server.path(name), 'w') as file:
                file.write(text)
        self.server.date_back(29)
        self.page.open(self.server.url)  # the first load after the update: the old site
        self.page.wait_until('caches.keys().then((names) => (window.kept = names)) && '
                             'window.kept && window.kept.length === 1 && '
                             'window.kept[0].includes("fresh") && '
                             'navigator.serviceWorker.controller.state === "activated"',
                             what='the new worker')
        self.page.open(self.server.url)
        self.assertEqual(self.page.script(
            'const m = document.querySelector("meta[name=site]"); return m && m.content'), 'new')
        self.assertIn('?v=fresh', self.page.script(
            'return document.querySelector("script[src^=\'tutor.js\']").src'))
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, ''), 'the new site\'s page')


class SmallDownloadTest(SiteTest):
    """The program travels gzipped whatever the server does: a plain server sends the packed
    file, which the page unpacks; a compressing server's is taken as it comes."""

    def test_the_page_starts_from_the_packed_program(self):
        for name, handler in (('a plain server', page_rig.QuietHandler),
                              ('a compressing server', page_rig.GzipHandler)):
            with self.subTest(name):
                self.server.stop()
                self.server.remove()
                self.server = page_rig.SiteServer(SITE, handler)
                self.page.open(self.server.url)
                loaded = self.page.script('return performance.getEntriesByType("resource")'
                                          '.map((entry) => new URL(entry.name).pathname)')
                self.assertIn('/tutor.wasm.gz', loaded)
                self.assertNotIn('/tutor.wasm', loaded)
                self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, ''), name)


# The sizes a school's screens come in: desktops, tablets both ways round, a phone both ways
# round; and how wide the lesson's picture is at least (its own 320 pixels, or what a phone on
# its side leaves above the keys).
SCREENS = [('Desktop1366', 1366, 768, 320), ('Desktop1920', 1920, 1080, 320),
           ('TabletPortrait', 800, 1280, 320), ('TabletLandscape', 1280, 800, 320),
           ('Phone', 360, 740, 320), ('PhoneOnItsSide', 740, 360, 240)]


class KeyPadFitTest(SiteTest):
    """On every screen the key pad fits: each key at least 44 x 44 CSS pixels, within the
    screen, its label whole; the lesson's picture keeps its place when the keys change."""

    def tearDown(self):
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
        super().tearDown()

    def keys_and_picture(self):
        return self.page.script('''
            const place = (element) => {
              const box = element.getBoundingClientRect();
              return [box.left, box.top, box.width, box.height]; };
            return { picture: place(document.getElementById('screen')),
                     buttons: Array.from(document.querySelectorAll('#corner button'))
                       .filter((b) => !b.hidden).map(place),
                     keys: Array.from(document.querySelectorAll('#pad button')).map((b) =>
                       [b.dataset.key, place(b), b.scrollWidth <= b.clientWidth &&
                        b.scrollHeight <= b.clientHeight]) };''')

    def check_keys(self, shown, width, height, what):
        self.assertTrue(shown['keys'], what)
        left, top, picture_width, picture_height = shown['picture']
        for b_left, b_top, b_width, b_height in shown['buttons']:
            apart = (b_left >= left + picture_width or b_left + b_width <= left or
                     b_top >= top + picture_height or b_top + b_height <= top)
            self.assertTrue(apart, '%s: a button covers the picture' % what)
        for key, (left, top, key_width, key_height), whole in shown['keys']:
            self.assertGreaterEqual(min(key_width, key_height), 44, '%s: %s' % (what, key))
            self.assertTrue(left >= 0 and top >= 0 and left + key_width <= width and
                            top + key_height <= height, '%s: %s outside' % (what, key))
            self.assertTrue(whole, '%s: the label of %s is cut' % (what, key))

    def test_the_pad_fits_every_screen(self):
        for name, width, height, least_picture in SCREENS:
            with self.subTest(name):
                self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': height, 'deviceScaleFactor': 1,
                    'mobile': width < 1000})
                self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                                            {'enabled': True, 'maxTouchPoints': 5})
                self.fresh_site()
                self.page.open(self.server.url)
                self.assertTrue(self.page.script('return !document.getElementById("pad").hidden'),
                                'a touch screen shows the pad')
                letters = self.keys_and_picture()
                self.check_keys(letters, width, height, name + ' letters')
                self.page.type(NAME_KEYS)
                lesson = self.keys_and_picture()
                self.check_keys(lesson, width, height, name + ' lesson keys')
                self.page.script('Module.tutorPage.offerKeys("teacher")')
                teacher = self.keys_and_picture()
                self.check_keys(teacher, width, height, name + ' teacher keys')
                self.assertEqual(lesson['picture'], letters['picture'], name)
                self.assertEqual(teacher['picture'], letters['picture'], name)
                self.assertGreaterEqual(letters['picture'][2], min(width, least_picture), name)


class AccessTest(SiteTest):
    """The page's buttons are reached and pressed by keyboard, click and switch access; the
    lessons keep their keys while the screen has the focus; zoom and any orientation are free."""

    def test_tab_reaches_the_buttons_and_their_keys_stay_theirs(self):
        self.page.open(self.server.url)
        canvas = self.driver.find_element('id', 'screen')
        canvas.click()
        reached = []
        for _ in range(8):
            self.driver.switch_to.active_element.send_keys(page_rig.Keys.TAB)
            reached.append(self.page.script('return document.activeElement.id'))
        for button in ('key-pad', 'full-screen', 'reading-aloud', 'screen'):
            self.assertIn(button, reached)
        # Enter on the Key pad button shows the pad and is no key for the lesson.
        self.driver.find_element('id', 'key-pad').send_keys(page_rig.Keys.ENTER)
        self.page.wait_for_key_wait()
        self.assertTrue(self.page.script('return !document.getElementById("pad").hidden'))
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, ''), 'the name screen')
        # Back on the screen, the lesson has its keys again.
        canvas.click()
        self.page.type(NAME_KEYS)
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, NAME_KEYS), 'the menu')

    def test_a_click_without_a_pointer_presses_a_pad_key(self):
        self.page.open(page_rig.page_address(self.server, random=random_query(), pad=1))
        # As switch access and screen readers press a button: a click event, no pointer.
        for key in 'Ann':
            self.page.script('document.querySelector(\'#pad button[data-key="%s"]\').click()'
                             % key.lower())
        self.page.script('document.querySelector(\'#pad button[data-key="Enter"]\').click()')
        self.page.wait_for_key_wait()
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, 'Ann{enter}'), 'the class question')

    def test_labels_zoom_and_orientation(self):
        self.page.open(page_rig.page_address(self.server, pad=1))
        self.assertIn('Tap', self.page.script(
            'return document.getElementById("screen").getAttribute("aria-label")'))
        labels = self.page.script('return Array.from(document.querySelectorAll("#pad button"))'
                                  '.map((b) => b.getAttribute("aria-label") || b.textContent)')
        self.assertIn('Backspace', labels)
        self.assertIn('Reading aloud (F9)', labels)
        viewport = self.page.script('return document.querySelector("meta[name=viewport]").content')
        self.assertNotIn('user-scalable=no', viewport)
        self.assertNotIn('maximum-scale', viewport)
        self.assertIn('pinch-zoom', self.page.script(
            'return getComputedStyle(document.getElementById("screen")).touchAction'))
        with open(os.path.join(SITE, 'manifest.webmanifest')) as manifest:
            self.assertEqual(json.load(manifest)['orientation'], 'any')


class LeavingTest(SiteTest):
    """Closing the tab in the middle of a lesson asks first; on the name screen it does not.
    The browser is asked to keep the scores once the pupil did something."""

    def leaving_asks(self):
        return self.page.script('const leaving = new Event("beforeunload", { cancelable: true });'
                                'window.dispatchEvent(leaving); return leaving.defaultPrevented;')

    def test_leaving_asks_in_a_lesson_only(self):
        self.page.open(page_rig.page_address(self.server, random=random_query()))
        self.page.script('window.persistAsked = 0;'
                         'navigator.storage.persist = () => {'
                         '  window.persistAsked += 1; return Promise.resolve(false); };')
        self.assertFalse(self.leaving_asks())
        self.page.type(NAME_KEYS + '1')
        self.assertTrue(self.leaving_asks())
        self.assertEqual(self.page.script('return window.persistAsked'), 1)


    def test_the_teachers_view_tells_when_the_scores_may_be_cleared(self):
        for kept, told in ((False, True), (True, False)):
            with self.subTest(kept=kept):
                self.page.open(self.server.url)
                self.page.script('navigator.storage.persisted = () => Promise.resolve(%s);'
                                 % ('true' if kept else 'false'))
                self.page.type('{f2}')
                self.page.wait_until('!document.getElementById("import").hidden', what='the view')
                time.sleep(0.2)
                note = self.page.script(
                    'return document.getElementById("storage-note").textContent')
                self.assertEqual(note.startswith('This browser may clear the saved scores'), told)


class KeptKeysTest(SiteTest):
    """Backspace, Space, the arrows and Esc are the lessons': the browser does nothing with them."""

    def test_the_page_keeps_its_keys(self):
        self.driver.get(self.server.url + 'manifest.webmanifest')  # somewhere to go back to
        self.page.open(self.server.url)
        address = self.driver.current_url
        self.page.script(
            'window.keptKeys = [];'
            'window.addEventListener("keydown", (event) => {'
            '  window.keptKeys.push([event.key, event.defaultPrevented]); });')
        keys = page_rig.Keys
        canvas = self.driver.find_element('id', 'screen')
        for key in (keys.BACKSPACE, keys.SPACE, keys.ARROW_DOWN, keys.ARROW_UP, keys.ESCAPE,
                    keys.PAGE_DOWN, keys.BACKSPACE):
            canvas.send_keys(key)
        self.page.wait_for_key_wait()
        kept = self.page.script('return window.keptKeys')
        self.assertEqual([name for name, _ in kept],
                         ['Backspace', ' ', 'ArrowDown', 'ArrowUp', 'Escape', 'PageDown',
                          'Backspace'])
        self.assertTrue(all(prevented for _, prevented in kept), kept)
        self.assertEqual(self.driver.current_url, address)
        self.assertEqual(self.page.script('return [window.scrollX, window.scrollY]'), [0, 0])


def print_stream_cells(stream):
    """Where a line printer puts its ink: {(page, line, column): character} for a raw print
    stream (carriage return, line feed, form feed, shift out for double width)."""
    cells, page, line, column, double = {}, 0, 0, 1, False
    for byte in stream:
        if byte == 13:
            column = 1
        elif byte == 10:
            line, double = line + 1, False
            if line == 66:
                page, line = page + 1, 0
        elif byte == 12:
            page, line, column, double = page + 1, 0, 1, False
        elif byte == 14:
            double = True
        elif byte >= 32:
            width = 2 if double else 1
            if column + width - 1 > 80:
                line, column = line + 1, 1
            if byte != 32:
                cells[(page, line, column)] = chr(byte)
            column += width
    return cells


class PrintoutTest(SiteTest):
    """A print job becomes printable pages with every character at its column."""

    # tutorhub's "Print number facts", Space past the first screen, the addition facts, Space.
    WORKSHEET = NAME_KEYS + '31 1 '

    def shown_cells(self):
        pages = self.page.script(
            'const page = document.querySelector("#printout iframe").contentDocument;'
            'return Array.from(page.querySelectorAll("svg")).map((svg) =>'
            '  Array.from(svg.querySelectorAll("text")).map((text) =>'
            '    [text.getAttribute("x"), text.getAttribute("y"),'
            '     text.classList.contains("double"), text.textContent]));')
        cells = {}
        for page, texts in enumerate(pages):
            for x_list, y, double, text in texts:
                line = round((float(y) - 9.12) / 12)
                for x, character in zip(x_list.split(), text):
                    column = round(float(x) * (2 if double else 1) / 7.2) + 1
                    cells[(page, line, column)] = character
        return cells

    # A worksheet shuffles its problems with many random numbers.
    RANDOM = tuple(round((n * 0.6180339887) % 1, 6) for n in range(1, 500))

    def test_a_print_job_opens_a_printable_page(self):
        query = ','.join(str(value) for value in self.RANDOM)
        self.page.open(page_rig.page_address(self.server, random=query))
        today = self.page.script('const d = new Date(); return [d.getMonth() + 1, d.getDate(),'
                                 ' d.getFullYear()];')
        self.page.type(self.WORKSHEET)
        self.page.wait_until('!document.getElementById("printout").hidden', what='the printout')
        self.page.wait_until('document.querySelector("#printout iframe").contentDocument'
                             '.querySelector("svg")', what='the printout\'s pages')
        stream = page_rig.tutorsim_printout(TUTORSIM, self.WORKSHEET, self.RANDOM,
                                            '%02d-%02d-%04d' % tuple(today))
        expected = print_stream_cells(stream)
        self.assertGreater(len(expected), 100)
        self.assertEqual(self.shown_cells(), expected)
        saved = self.page.script('return document.querySelector("#printout .save") !== null')
        self.assertTrue(saved)

    # tutorhub's "Print big sums": two digits, two addends, six problems, yes, Space.
    BIG_SUMS = NAME_KEYS + '4 226y '

    def test_a_worksheet_and_its_answers_reach_the_print_dialog_together(self):
        query = ','.join(str(value) for value in self.RANDOM)
        self.page.open(page_rig.page_address(self.server, random=query))
        today = self.page.script('const d = new Date(); return [d.getMonth() + 1, d.getDate(),'
                                 ' d.getFullYear()];')
        # What the print dialog was given: the page titles of each document it printed.
        self.page.script('window.printed = [];'
                         'Module.tutorPage.printDialog = (frame) => window.printed.push('
                         '  [frame.document.title, frame.document.querySelectorAll("svg").length]);')
        self.page.type(self.BIG_SUMS)
        self.page.wait_until('window.printed.length > 0', what='the print dialog')
        self.assertEqual(self.page.script('return window.printed'),
                         [['addition-worksheet and addition-worksheet-answers', 2]])
        stream = page_rig.tutorsim_printout(TUTORSIM, self.BIG_SUMS, self.RANDOM,
                                            '%02d-%02d-%04d' % tuple(today))
        expected = print_stream_cells(stream)
        pages = {page for page, _, _ in expected}
        self.assertEqual(pages, {0, 1})
        shown = self.shown_cells()
        self.assertEqual(shown, expected)
        # The pupils' sheet has blanks for the sums, the answer page has them filled in.
        self.assertIn('Name___________________', self.page_text(shown, 0))
        self.assertNotIn('ANSWERS:', self.page_text(shown, 0))
        self.assertIn('ANSWERS:', self.page_text(shown, 1))
        # Both jobs' printer streams are offered for saving.
        self.page.script('window.caught = [];'
                         'HTMLAnchorElement.prototype.click = function () {'
                         '  window.caught.push(this.download); };')
        self.driver.find_element('css selector', '#printout .save').click()
        self.assertEqual(self.page.script('return window.caught'),
                         ['addition-worksheet.prn', 'addition-worksheet-answers.prn'])

    @staticmethod
    def page_text(cells, page):
        """A page's characters in reading order, without the blanks."""
        return ''.join(character for (on_page, _, _), character in sorted(cells.items())
                       if on_page == page)

    def test_a_print_that_comes_while_another_is_shown_waits_behind_it(self):
        self.page.open(self.server.url)
        self.page.script('window.printed = [];'
                         'Module.tutorPage.printDialog = (frame) =>'
                         '  window.printed.push(frame.document.body.textContent);'
                         'for (const name of ["first", "second"]) {'
                         '  Module.tutorPage.beginPrintout(name, "<title>" + name + "</title>" +'
                         '                                 "<body>" + name + " page</body>");'
                         '  Module.tutorPage.addPrinterFile(name, new Uint8Array([65]));'
                         '  Module.tutorPage.endPrintout(); }')
        self.page.wait_until('window.printed.length === 1', what='the first printout')
        close = self.driver.find_element('css selector', '#printout .close')
        self.assertEqual(close.text, 'Next printout (Esc)')
        close.click()
        self.page.wait_until('window.printed.length === 2', what='the second printout')
        self.assertEqual(self.page.script('return window.printed'), ['first page', 'second page'])
        self.assertEqual(close.text, 'Back to the lesson (Esc)')
        close.click()
        self.assertTrue(self.page.script('return document.getElementById("printout").hidden'))


class OfflineTest(SiteTest):
    """Once opened, the site starts again with the server gone (its service worker)."""

    def test_the_site_starts_offline(self):
        self.page.open(self.server.url)
        self.page.wait_until('navigator.serviceWorker.controller !== null', what='the worker')
        self.server.stop()
        self.server.stop = lambda: None
        self.page.open(self.server.url)
        self.assertCanvasShows(page_rig.tutorsim_screen(TUTORSIM, ''), 'the name screen offline')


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
