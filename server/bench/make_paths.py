#!/usr/bin/env python3
"""Writes request paths for the load benchmark, one a line, with the hashes
the game's client would send.

  make_paths.py KIND COUNT SALT > paths.txt
KIND: add (each player's score rises with every request), mine (own score of
a player the adds stored), friends (ten friends' scores of a level).
"""
import hashlib
import sys

PLAYERS = 20000
BASE = 900000000000000
LEVEL_SCORES = 100000  # above the three-star score of levels 1 to 10


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def main():
    kind, count, salt = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    out = sys.stdout
    for i in range(count):
        player = str(BASE + i % PLAYERS)
        level = 1 + (i // PLAYERS) % 10
        if kind == "add":
            score = str(LEVEL_SCORES + i // (PLAYERS * 10))
            out.write(f"/face.php?act=add&fbID={player}&level={level}&score={score}&star=3"
                      f"&hash={md5(player + str(level) + score + salt)}\n")
        elif kind == "mine":
            player = str(BASE + (i * 7919) % PLAYERS)
            out.write(f"/face.php?act=getMyScore&fbID={player}&level={level}&hash={md5(str(level) + salt)}\n")
        elif kind == "friends":
            friends = "%2c".join(str(BASE + (i * 31 + k * 997) % PLAYERS) for k in range(10))
            out.write(f"/face.php?act=getFriendScore&fbID={friends}&level={level}&hash={md5(str(level) + salt)}\n")
        else:
            raise SystemExit("unknown kind " + kind)


if __name__ == "__main__":
    main()
