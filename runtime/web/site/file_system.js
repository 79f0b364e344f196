// SPDX-License-Identifier: GPL-3.0-or-later
// A file descriptor's status from the file it stands for. The browser build's own fstat looks
// the descriptor's path up again, which fails once the file was renamed, as every file the
// programs create in the data folder is (made under a temporary name, then put in place).
mergeInto(LibraryManager.library, {
  __syscall_fstat64__deps: ['$SYSCALLS', '$FS'],
  __syscall_fstat64: function (fd, buf) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      return SYSCALLS.doStat(function () {
        return stream.node.node_ops.getattr(stream.node);
      }, stream.path, buf);
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
