// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display of DISPLAY and times, from the moment it is started, when its
// first window is mapped and when that window first shows a pixel that is not black. Then it
// leaves the program running and prints, one a line:
//   pid PID
//   map_ms MILLISECONDS
//   paint_ms MILLISECONDS
// Usage: window_probe TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]
// The window is the program's by its _NET_WM_PID property, which SDL sets.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows come and go while the probe walks the tree (SDL makes short-lived helper windows as it
// starts), so a request about a window that has just gone is no error here: that window is
// simply not the one looked for.
int IgnoreGoneWindow(Display*, XErrorEvent*) { return 0; }

bool IsWindowOf(Display* display, Window window, Atom pidAtom, pid_t pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool ours = false;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
  }
  if (data != nullptr) XFree(data);
  return ours;
}

// The program's mapped window among the root's children (and their children: a window manager
// may wrap it); None while there is none.
Window FindMappedWindow(Display* display, Window parent, Atom pidAtom, pid_t pid, int depth) {
  Window root = None, up = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state == IsViewable && IsWindowOf(display, children[i], pidAtom, pid)) {
      found = children[i];
    } else if (depth > 0) {
      found = FindMappedWindow(display, children[i], pidAtom, pid, depth - 1);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool AnyPixelLit(XImage* image, int width, int height) {
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; x += 2) {
      if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0) return true;
    }
  }
  return false;
}

// Reads the window's pixels through shared memory where the server offers it: copying the
// whole window over the socket every millisecond would keep the X server busy and so delay the
// very picture being waited for.
class WindowPixels {
 public:
  WindowPixels(Display* display, Window window) : display_(display), window_(window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return;
    width_ = attributes.width;
    height_ = attributes.height;
    if (!XShmQueryExtension(display)) return;
    image_ = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                             ZPixmap, nullptr, &segment_, static_cast<unsigned>(width_),
                             static_cast<unsigned>(height_));
    if (image_ == nullptr) return;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) *
                                             static_cast<size_t>(height_), IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
      Drop();
      return;
    }
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    // Marked for removal at once: it goes when both sides have let go, even if the probe dies.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    segment_.readOnly = False;
    if (segment_.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &segment_)) {
      Drop();
      return;
    }
    XSync(display, False);
    attached_ = true;
  }
  ~WindowPixels() { Drop(); }
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;

  bool ShowsAnything() {
    if (attached_) {
      return XShmGetImage(display_, window_, image_, 0, 0, AllPlanes) &&
             AnyPixelLit(image_, width_, height_);
    }
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const bool lit = AnyPixelLit(image, width_, height_);
    XDestroyImage(image);
    return lit;
  }

 private:
  void Drop() {
    if (attached_) XShmDetach(display_, &segment_);
    attached_ = false;
    if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1)) {
      shmdt(segment_.shmaddr);
    }
    segment_.shmaddr = nullptr;
    if (image_ != nullptr) {
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
    }
  }

  Display* display_;
  Window window_;
  int width_ = 0;
  int height_ = 0;
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
  bool attached_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_probe TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const double timeoutMs = 1000.0 * std::atof(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_probe: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreGoneWindow);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The program's own output goes to stderr: stdout is the caller's pipe for the figures,
    // which a program still running must not hold open.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // The probe's start on CLOCK_MONOTONIC, for sdl_stages.c's times.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        start.time_since_epoch());
    setenv("WINDOW_PROBE_START_NS", std::to_string(sinceEpoch.count()).c_str(), 1);
    execvp(argv[2], argv + 2);
    std::perror("window_probe: exec");
    _exit(127);
  }
  std::printf("pid %d\n", static_cast<int>(pid));
  Window window = None;
  std::unique_ptr<WindowPixels> pixels;
  double mapped = -1;
  while (MillisecondsSince(start) < timeoutMs) {
    if (window == None) {
      window = FindMappedWindow(display, DefaultRootWindow(display), pidAtom, pid, 2);
      if (window != None) {
        mapped = MillisecondsSince(start);
        pixels = std::make_unique<WindowPixels>(display, window);
      }
    }
    if (pixels && pixels->ShowsAnything()) {
      std::printf("map_ms %.1f\npaint_ms %.1f\n", mapped, MillisecondsSince(start));
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::fprintf(stderr, "window_probe: no painted window of %s within %s seconds\n", argv[2],
               argv[1]);
  return 1;
}
