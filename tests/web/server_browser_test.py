# SPDX-License-Identifier: GPL-3.0-or-later
"""The site served by the class server in headless Chromium: a set made in the page lands in the
class folder, where a desktop teacher's view sees it; a set made while the server is down waits
in the page and arrives when the server is back; on a plain static host the page stays as it was;
the teacher's page opens only with the teacher code. All on 127.0.0.1.
    server_browser_test.py SITE_FOLDER TUTORSIM TUTORHUB_SERVER [unittest options]"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_rig  # noqa: E402

SITE = TUTORSIM = SERVER = None
BROWSER = None

# Ann of class 2b: factdrill's speed drill of three, two right (as in browser_test.py).
RANDOM = (0.12, 0.34, 0.56, 0.78, 0.91, 0.23, 0.45, 0.67, 0.89, 0.11, 0.33, 0.55, 0.77, 0.99,
          0.21, 0.43, 0.65, 0.87, 0.19, 0.31)
SPEED_DRILL = 'Ann{enter}2b{enter}243{enter}61211'
ANN_SPEED_DRILL = '2b             Ann    00000302000000000000000000000000'
WITHOUT_SERVER = 'Working without the class computer'


def setUpModule():
    global BROWSER
    BROWSER = page_rig.Browser()


def tearDownModule():
    BROWSER.close()


class ClassServer:
    """tutorhub-server on 127.0.0.1 over a class folder of its own, serving the site."""

    def __init__(self, folder, port=0, options=()):
        self.folder = folder
        self.process = subprocess.Popen(
            [SERVER, '--dir', folder, '--site', SITE, '--listen', '127.0.0.1:%d' % port,
             '--settings', '/nonexistent/tutorhub.conf'] + list(options), stdout=subprocess.PIPE,
            text=True)
        line = self.process.stdout.readline()
        self.port = int(line.rstrip().rstrip('/').rsplit(':', 1)[1])

    @property
    def url(self):
        return 'http://127.0.0.1:%d/' % self.port

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=30)
        self.process.stdout.close()

    def file(self, name):
        try:
            with open(os.path.join(self.folder, name), encoding='utf-8', newline='') as kept:
                return kept.read()
        except FileNotFoundError:
            return ''


def wait_for(condition, what, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise AssertionError('timed out waiting for ' + what)


class ServedPageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='tutor-class-')
        self.server = ClassServer(self.folder)
        self.driver = BROWSER.driver
        self.page = page_rig.Page(self.driver)

    def tearDown(self):
        self.driver.get('about:blank')
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def random_address(self):
        return page_rig.page_address(self.server, random=','.join(str(v) for v in RANDOM))

    def test_a_set_made_in_the_page_lands_in_the_class_folder_and_the_teachers_view_shows_it(self):
        self.page.open(self.random_address())
        self.page.wait_until('Module.tutorPage.classServer.served', what='the server found')
        self.page.type(SPEED_DRILL)
        wait_for(lambda: self.server.file('Scores.DAT') == ANN_SPEED_DRILL, 'the class folder')
        self.assertIn(',2b,Ann,1,2,3,2\r\n', self.server.file('history.csv'))
        self.page.wait_until('Module.tutorPage.classServer.outbox().length === 0',
                             what='the outbox emptied')
        self.assertEqual(self.page.score_file(), ANN_SPEED_DRILL, 'the page keeps its own copy')
        # The desktop's teacher's view on the same folder.
        screen = os.path.join(self.folder, 'screen.txt')
        subprocess.run([TUTORSIM, '--program', 'tutorhub', '--keys', '{f2}{enter}', '--dir',
                        self.folder, '--screen-text', screen], check=True, capture_output=True,
                       timeout=120)
        with open(screen, encoding='utf-8') as shown:
            text = shown.read()
        self.assertRegex(text, r'Ann +2b +\d{4}-\d\d-\d\d')
        self.assertIn('Drill  2 of 3', text)

    def test_a_set_made_while_the_server_is_down_arrives_when_it_is_back(self):
        self.page.open(self.random_address())
        self.page.wait_until('Module.tutorPage.classServer.served', what='the server found')
        port = self.server.port
        self.server.stop()
        self.page.type(SPEED_DRILL)
        self.page.wait_until('document.getElementById("server-status").textContent.startsWith('
                             '"%s")' % WITHOUT_SERVER, what='the page saying so')
        self.assertEqual(self.page.script('return Module.tutorPage.classServer.outbox().length'), 1)
        self.assertEqual(self.server.file('Scores.DAT'), '')
        self.server = ClassServer(self.folder, port)
        wait_for(lambda: self.server.file('Scores.DAT') == ANN_SPEED_DRILL, 'the set resent')
        self.page.wait_until('document.getElementById("server-status").textContent === ""',
                             what='the note gone')
        history = self.server.file('history.csv')
        self.assertEqual(history.count('2b,Ann,1,2,3,2'), 1, history)


class TeacherPageTest(unittest.TestCase):
    """The teacher's page behind the code: the table, a pupil's chart, the spreadsheet, print."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='tutor-class-')
        code_file = os.path.join(self.folder, 'teacher-code')
        made = subprocess.run([os.path.join(os.path.dirname(TUTORSIM), 'tutorhub'),
                               '--hash-teacher-code'], input='Owl4321b\nOwl4321b\n', text=True,
                              capture_output=True, check=True, timeout=60)
        with open(code_file, 'w', encoding='utf-8') as out:
            out.write(made.stdout)
        os.chmod(code_file, 0o600)
        with open(os.path.join(self.folder, 'Scores.DAT'), 'w', encoding='ascii') as out:
            out.write(ANN_SPEED_DRILL)
        with open(os.path.join(self.folder, 'history.csv'), 'w', encoding='ascii',
                  newline='') as out:
            out.write('date,time,class or last name,first name,lesson,mode,problems,right\r\n'
                      '2027-01-02,10:00:00,2b,Ann,1,2,3,1\r\n'
                      '2027-01-03,10:00:00,2b,Ann,1,2,3,2\r\n')
        self.server = ClassServer(self.folder, options=['--teacher-code-file', code_file])
        self.page = page_rig.Page(BROWSER.driver)

    def tearDown(self):
        BROWSER.driver.get('about:blank')
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def log_in(self, code):
        self.page.script('document.getElementById("code").value = arguments[0];'
                         'document.getElementById("login").requestSubmit();', code)

    def test_the_teachers_page_opens_with_the_code_alone(self):
        driver = BROWSER.driver
        driver.get(self.server.url + 'teacher/')
        self.page.wait_until('!document.getElementById("login").hidden', what='the code asked')
        self.assertNotIn('Ann', driver.find_element('tag name', 'body').text)
        self.log_in('Owl1111b')
        self.page.wait_until('document.getElementById("login-said").textContent.startsWith('
                             '"That is not the teacher code")', what='the wrong code told')
        self.assertTrue(self.page.script('return document.getElementById("progress").hidden'))
        self.log_in('Owl4321b')
        self.page.wait_until('document.querySelectorAll("#table tbody tr").length === 1',
                             what='the class table')
        row = driver.find_element('css selector', '#table tbody tr')
        self.assertIn('Ann', row.text)
        self.assertIn('2 of 3', row.text)
        self.assertIn('2027-01-03', row.text)
        row.click()
        self.page.wait_until('document.querySelectorAll("#chart circle").length === 2',
                             what="the pupil's chart")
        sheet = self.page.script('return fetch(document.getElementById("download").href)'
                                 '.then((reply) => reply.text())')
        self.assertIn('Ann', sheet)
        self.assertTrue(self.page.script(
            'return [...document.styleSheets].some((sheet) => [...sheet.cssRules].some('
            '(rule) => rule.media && rule.media.mediaText === "print"));'))
        # The cookie is the browser's alone: no script of the page can read it.
        self.assertEqual(self.page.script('return document.cookie'), '')
        driver.find_element('id', 'logout').click()
        self.page.wait_until('!document.getElementById("login").hidden', what='logged out')
        driver.get(self.server.url + 'teacher/')
        self.page.wait_until('!document.getElementById("login").hidden', what='the code asked')


class StaticHostTest(unittest.TestCase):
    def test_on_a_static_host_the_page_records_as_before_and_says_nothing(self):
        site = page_rig.SiteServer(SITE)
        try:
            page = page_rig.Page(BROWSER.driver)
            page.open(page_rig.page_address(site, random=','.join(str(v) for v in RANDOM)))
            page.type(SPEED_DRILL)
            self.assertEqual(page.score_file(), ANN_SPEED_DRILL)
            self.assertEqual(page.script('return Module.tutorPage.classServer.served'), False)
            self.assertEqual(page.script('return Module.tutorPage.classServer.outbox().length'), 0)
            self.assertEqual(page.script(
                'return document.getElementById("server-status").textContent'), '')
        finally:
            BROWSER.driver.get('about:blank')
            site.stop()
            site.remove()


def main():
    global SITE, TUTORSIM, SERVER
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SITE, TUTORSIM, SERVER = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == '__main__':
    main()
