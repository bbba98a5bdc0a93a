#!/usr/bin/env python3
# Plays the real game offscreen through its automation interface (zembrit --headless --script -)
# and writes a screenshot of every screen and board it passes, for looking at them.
#
#   python3 tools/tour.py match [OUT_DIR]   the loading screen, then a whole match: a right
#                                          answer, a wrong one, punches to a give-up, the video
#                                          offer and a rewarded video, the loss and the result board,
#                                          its share card, and the board once it is shared (into
#                                          OUT_DIR, as the run's pictures folder)
#   python3 tools/tour.py lobby [OUT_DIR]   the loading screen, then the lobby three times with the
#                                          nickname on the third, the leaderboard board, every
#                                          story to the wrap and the first ad between stories
#
#   --size WxH    the window's size in pixels (default 720x1280): 1080x2400 for a tall phone,
#                 1536x2048 for a 4:3 tablet
#   --safe-area T,R,B,L   a notch and a home bar, as insets in window pixels (default: none)
#   --build DIR   the build whose game runs (default build/release)
#
# It reads the bank from the build's assets to find the right answers. Run from the project root
# after a release build; OUT_DIR defaults to /tmp/zembrit-tour.
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Game:
    def __init__(self, build, out, size, safe_area):
        self.build = build
        self.out = out
        prefs = os.path.join(out, "prefs.sqlite")
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(prefs + suffix):
                os.remove(prefs + suffix)
        self.proc = subprocess.Popen(
            [os.path.join(build, "zembrit"), "--headless", "--script", "-", "--prefs", prefs,
             "--size", size, "--seed", "11"] + (["--safe-area", safe_area] if safe_area else []),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=dict(os.environ, XDG_PICTURES_DIR=os.path.abspath(out)))

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def ask(self, command):
        self.send(command)
        return self.proc.stdout.readline().rstrip("\n")

    def dump(self, path):
        return json.loads(self.ask("dump " + path))

    def active(self, path):
        return self.dump(path)["active"]

    def shot(self, name):
        self.send("shot " + os.path.join(self.out, name + ".png"))
        print(name, self.ask("screen"))

    def finish_ad(self):
        if self.ask("ads state") != "none":
            self.send("ads finish")

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        return self.proc.wait()


def capitalised(text):
    return text[:1].upper() + text[1:]


def loading(game):
    game.send("frames 1")
    game.shot("00_loading")


def match(game):
    bank = json.load(open(os.path.join(game.build, "assets", "Data", "questions.json")))["Items"]
    by_text = {capitalised(q["cauhoi"]): q for q in bank}

    def right():
        q = by_text[game.dump("0/0")["text"]]
        return q[q["dapandung"]]

    def slots():
        return game.dump("1")["children"]

    def right_slot():
        return [s["children"][0]["text"] for s in slots()].index(right())

    def wrong_slots():
        return [i for i, s in enumerate(slots())
                if s["children"][0]["text"] != right() and s["sprite"] == "answer"]

    def next_question():
        game.send("tap 1/%d" % right_slot())
        game.send("tap 4/1")
        game.send("frames 1")

    def lose_turns_until(board):
        while not game.active(board) and not game.active("5"):
            wrong = wrong_slots()
            if not wrong:
                next_question()
                continue
            game.send("tap 1/%d" % wrong[0])
            game.send("wait 2.1")

    game.send("frames 2")
    game.send("tap 0/0")
    game.send("frames 2")
    game.shot("01_question")
    game.send("tap 1/%d" % right_slot())
    game.shot("02_right_answer")
    game.send("tap 4/1")
    game.send("frames 1")
    game.send("tap 1/%d" % wrong_slots()[0])
    game.send("frames 5")
    game.shot("03_wrong_answer")
    game.send("wait 2.1")
    punches = 0
    while not game.active("4") and punches < 40:
        game.send("tap 6")
        punches += 1
    game.send("wait 0.3")
    game.shot("04_given_up_after_%d_punches" % punches)
    game.send("tap 4/1")
    game.send("frames 1")
    lose_turns_until("10")
    game.shot("05_video_offer")
    game.send("tap 10/1")
    game.send("wait 1")
    game.shot("06_rewarded_video")
    game.send("ads finish")
    game.send("frames 2")
    game.shot("07_new_turns")
    lose_turns_until("10")
    if game.active("10"):
        game.shot("08_second_offer")
        game.send("tap 10/4")
    game.send("frames 2")
    game.shot("09_result_board")
    game.send("wait 4.1")
    game.finish_ad()
    game.shot("10_result_buttons")
    game.send("share " + os.path.join(game.out, "10_share_card.png"))
    game.send("tap 5/8")
    game.shot("10_shared")
    game.send("tap 5/7")
    game.shot("11_back_in_the_lobby")


def lobby(game):
    game.send("frames 2")
    game.shot("01_lobby")
    for opening in (2, 3):
        game.send("tap 0/1")
        game.send("key back")
    game.send("frames 2")
    game.shot("02_nickname_editor")
    game.send("tap 6/0/2")
    game.send("type Bé Na")
    game.send("tap 6/0/1")
    game.shot("03_welcome")
    game.send("tap 0/4")
    game.send("frames 2")
    game.shot("04_leaderboard")
    game.send("tap 8/1/0")
    game.send("tap 0/1")
    game.shot("05_story")
    total = int(game.dump("0/1")["text"].split(" / ")[1])
    ad_seen = False
    for turn in range(total):
        game.send("wait 5.1")
        if not ad_seen and game.ask("ads state") != "none":
            game.shot("05_story_ad")
            ad_seen = True
        game.finish_ad()
        game.send("tap 3/0")
    game.send("wait 1")
    game.finish_ad()
    game.shot("06_story_after_the_wrap_" + game.dump("0/1")["text"].replace(" / ", "_of_"))
    game.send("tap 0/0")
    game.shot("07_back_in_the_lobby")


def main():
    tours = {"match": match, "lobby": lobby}
    parser = argparse.ArgumentParser(description="Screenshots of the game's screens and boards.")
    parser.add_argument("tour", choices=tours)
    parser.add_argument("out", nargs="?", default="/tmp/zembrit-tour")
    parser.add_argument("--size", default="720x1280")
    parser.add_argument("--safe-area")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    game = Game(args.build, args.out, args.size, args.safe_area)
    loading(game)
    tours[args.tour](game)
    sys.exit(game.quit())


if __name__ == "__main__":
    main()
