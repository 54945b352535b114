#!/usr/bin/env python3
"""Every object of a build folder is newer than the system files it was
compiled from, as installed now:

    current-objects.py BUILD_FOLDER

dpkg gives the files it installs their packaged times, long past, so an
upgraded header looks older than an object compiled before the upgrade, and
make keeps the object. The file's change time (ctime) is that of its
installation: a header installed after the object was compiled means the
object was made from another version of it, and a package made from this
folder would differ from a fresh build's. Reads the compiler's dependency
files (.o.d) of every target; prints each stale object with the first of
its headers installed after it, and exits with 1 if there is one."""
import glob
import os
import sys


def dependencies(depfile):
    with open(depfile, encoding='utf-8', errors='replace') as f:
        text = f.read().replace('\\\n', ' ')
    paths = []
    for rule in text.split('\n'):
        if ':' not in rule:
            continue
        # "object: first second ...": a path with a space is escaped as "\ ".
        for path in rule.split(':', 1)[1].replace('\\ ', '\0').split():
            paths.append(path.replace('\0', ' '))
    return paths


def target_folders(build):
    # The targets' own folders, SFML's included (sfml/src/SFML/*/): the
    # tests keep other trees in the build folder, Debian roots among them.
    for depth in range(6):
        pattern = os.path.join(build, *(['*'] * depth), 'CMakeFiles', '*.dir')
        yield from glob.glob(pattern)


def stale_objects(build):
    for target in target_folders(build):
        for depfile in glob.glob(os.path.join(target, '**', '*.o.d'), recursive=True):
            obj = depfile[:-2]
            if not os.path.exists(obj):
                continue
            made = os.stat(obj).st_mtime
            for path in dependencies(depfile):
                if not path.startswith('/usr/'):
                    continue
                try:
                    installed = os.stat(path).st_ctime
                except OSError:
                    continue
                if installed > made:
                    yield obj, path
                    break


def main():
    build = os.path.abspath(sys.argv[1])
    stale = list(stale_objects(build))
    for obj, header in stale[:20]:
        print('stale: %s was compiled before %s was installed' %
              (os.path.relpath(obj, build), header))
    if stale:
        print('%d objects were compiled before files they read were installed: '
              'the build folder was not rebuilt after an upgrade' % len(stale))
        return 1
    print('every object is newer than the installed files it was compiled from')
    return 0


if __name__ == '__main__':
    sys.exit(main())
