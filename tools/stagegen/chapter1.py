"""Stages 61 to 100: the rest of the first chapter. Paintings and jewel dust come in on 68, compasses on
75 and letters on 81, each used alone on the stages right after."""
from stagelib import Map, rect, ring, rows, cols, cross, diag, diamond, checker, corners, mirror, pts, cells
from stagelib import ALL
from design import S


@S(61, "easy", "slate")
def _():
    return Map(28, note="A warm welcome back: slates in a ring, a little ice in the corners.") \
        .slate(ring(1)).ice(corners(1))


@S(62, "normal", "blocker")
def _():
    return Map(26, note="Stones of two hits stand on the cross, slates underneath the middle.") \
        .blocker(cross() - pts((4, 4)), 2).slate(diamond(1))


@S(63, "normal", "web")
def _():
    return Map(26, note="Webs along the floor; a band of ice above keeps the spiders company.") \
        .web(rows(8) & rect(1, 8, 7, 8)).ice(rows(3) & rect(1, 3, 7, 3))


@S(64, "normal", "jewel")
def _():
    return Map(28, note="A diamond of a board with a jewel tile at each point: spread the shine to every cell.") \
        .hole(ALL - diamond(4)).jewel(pts((4, 1), (1, 4), (7, 4), (4, 7)))


@S(65, "normal", "prison")
def _():
    return Map(27, note="Cages along the sides, covers on the middle rows.") \
        .prison(cols(0, 8) & rect(0, 2, 8, 6)).fslate(rows(4) & rect(2, 4, 6, 4)).fslate(pts((4, 4)), 2)


@S(66, "normal", "colours")
def _():
    # An hourglass board; a column of red waits in the neck, so the first reds come easily.
    m = Map(24, note="An hourglass: two reds in the neck wait for a third. Collect the reds.")
    m.hole(cells(lambda x, y: 3 <= y <= 5 and abs(x - 4) >= 2))
    m.colour(pts((4, 3), (4, 4), (3, 5)), "red")
    return m.mission("Block", "red", 24)


@S(67, "normal", "marble")
def _():
    return Map(32, note="Dull marbles light up when hit and go on the next hit; two are lit already.") \
        .marble(pts((2, 2), (6, 2))).marble(pts((2, 6), (6, 6)), lit=True).slate(rows(4) & rect(2, 4, 6, 4))


@S(68, "easy", "painting")
def _():
    return Map(30, note="Jewel dust hides a painting. Clear the dust over it and it is yours.") \
        .painting(3, 3, 2, 2)


@S(69, "normal", "painting")
def _():
    return Map(28, note="Two paintings under thick dust, one on each side.") \
        .painting(1, 2, 2, 2, "48").painting(6, 5, 2, 2, "48")


@S(70, "hard", "slate")
def _():
    a = Map(17, note="End of the seventh episode, first of two maps: slates above a line of stones.") \
        .slate(rows(1, 2) & rect(1, 1, 7, 2)).blocker(pts((2, 4), (4, 4), (6, 4)))
    b = Map(15, note="Second of two maps: slates in the corners, stones between them.") \
        .slate(corners(2) - corners(1)).blocker(pts((4, 1), (4, 7), (1, 4), (7, 4)))
    return [a, b]


@S(71, "normal", "painting")
def _():
    return Map(28, note="Three tall paintings in a row, each under dust.") \
        .painting(1, 3, 1, 2).painting(4, 3, 1, 2).painting(7, 3, 1, 2)


@S(72, "normal", "crayon")
def _():
    return Map(26, colours=["red", "yellow", "green", "blue", "purple"],
               note="A box of crayons in each top corner; reds are what the board asks for.") \
        .crayon(0, 0).crayon(7, 0).mission("Block", "red", 22)


@S(73, "normal", "geyser")
def _():
    return Map(28, note="A spring in the middle bubbles over; slates on the floor below it.") \
        .geyser(3, 3).slate(rows(7, 8) & rect(2, 7, 6, 8)).mission("Bubble", 0, 6)


@S(74, "normal", "ironbox")
def _():
    return Map(32, note="Iron boxes give way only to blasts: line bombs and bombs. An iron floor lies in the middle.") \
        .ironbox(pts((2, 2), (6, 6))).ironslate(pts((4, 4)))


@S(75, "easy", "compass")
def _():
    return Map(30, note="Compasses frozen in the ice. Crack the ice and they float away to you.") \
        .compass(pts((2, 4), (4, 4), (6, 4)))


@S(76, "normal", "compass")
def _():
    return Map(28, note="Four compasses in thicker ice, one in each quarter.") \
        .compass(pts((2, 2), (6, 2), (2, 6), (6, 6)), 2)


@S(77, "normal", "compass")
def _():
    return Map(28, note="Five compasses along the bottom row, under a band of ice.") \
        .ice(rows(7) & rect(1, 7, 7, 7)).compass(pts((0, 8), (2, 8), (4, 8), (6, 8), (8, 8)))


@S(78, "normal", "compass")
def _():
    return Map(27, note="Compasses beside slates: both want the same matches.") \
        .compass(pts((1, 4), (7, 4), (4, 1), (4, 7))).slate(diamond(2, edge=True))


@S(79, "normal", "virus")
def _():
    return Map(27, note="Moss creeps from two corners towards the slates in the middle.") \
        .virus(pts((0, 8), (8, 8))).slate(rect(3, 3, 5, 5))


@S(80, "hard", "ice")
def _():
    a = Map(16, note="End of the eighth episode, first of two maps: a frozen frame.") \
        .ice(ring(1)).slate(pts((4, 4)))
    b = Map(16, note="Second of two maps: the wind turns left; ice on the right-hand side.").fall("left") \
        .ice(cols(6, 7, 8) & rect(6, 2, 8, 6)).slate(cols(0) & rect(0, 3, 0, 5))
    return [a, b]


@S(81, "easy", "letter")
def _():
    return Map(30, note="Sealed letters: a match beside opens one, the next match beside sends it off.") \
        .letter(pts((1, 3), (3, 3), (5, 3), (7, 3)))


@S(82, "normal", "letter")
def _():
    return Map(28, note="Six letters in two stacks; the two at the bottom are open already.") \
        .letter(pts((2, 2), (2, 4), (6, 2), (6, 4))).letter(pts((2, 6), (6, 6)), unlocked=True)


@S(83, "normal", "letter")
def _():
    m = Map(27, note="A board with a hole in its heart; letters wait around the rim of the hole.")
    m.hole(rect(3, 3, 5, 5))
    return m.letter(pts((4, 2), (2, 4), (6, 4), (4, 6)))


@S(84, "normal", "letter")
def _():
    return Map(27, note="Letters under a sheet of ice: crack it first.") \
        .letter(pts((1, 5), (4, 5), (7, 5))).ice(rows(5))


@S(85, "normal", "castella")
def _():
    return Map(27, note="Cakes of two layers, with letters sitting between them.") \
        .castella(pts((2, 3), (6, 3)), 2).letter(pts((4, 3), (4, 6)))


@S(86, "normal", "conveyor")
def _():
    return Map(27, note="A belt runs round slates in the middle and carries ice past them.") \
        .belt(2, 2, 6, 6).slate(rect(3, 3, 5, 5)).ice(pts((2, 2), (6, 2), (2, 6), (6, 6)))


@S(87, "normal", "countdown")
def _():
    return Map(25, note="Three blocks carry fuses. Collect the greens before they burn out.") \
        .countdown(pts((2, 3), (6, 3), (4, 6)), 16).mission("Block", "green", 22)


@S(88, "normal", "rocket")
def _():
    return Map(26, note="A blue rocket on each side waits to fly along the slates of its row.") \
        .rocket(0, 2, "blue", "right").rocket(8, 6, "blue", "left").slate(rows(2, 6) & rect(1, 0, 7, 8))


@S(89, "hard", "jewel")
def _():
    return Map(24, note="Jewel tiles in two corners, and stones in the way.") \
        .hole(corners(2)).jewel(pts((2, 0), (6, 8), (0, 6), (8, 2))).blocker(diag() & rect(2, 2, 6, 6) - pts((4, 4)))


@S(90, "hard", "slate")
def _():
    narrow = lambda m: m.hole(cols(0, 8))
    a = narrow(Map(12, note="End of the ninth episode, first of three narrow maps: slates.")).slate(rows(6, 7) & rect(1, 6, 7, 7))
    b = narrow(Map(11, note="Second of three: slates and ice.")).slate(rows(3) & rect(1, 3, 7, 3)).ice(rows(5) & rect(1, 5, 7, 5))
    c = narrow(Map(11, note="Third of three: slates among stones.")).slate(rect(3, 2, 5, 4)).blocker(pts((2, 6), (6, 6)))
    for m in (a, b, c):
        m.mission("bSlate", 0, 0).mission("Ice", 0, 0).mission("DisBlock", 0, 0)
    a.ice(pts((4, 1))).blocker(pts((4, 4)))
    b.blocker(pts((4, 7)))
    c.ice(pts((4, 7)))
    return [a, b, c]


@S(91, "easy", "scroll")
def _():
    return Map(28, note="Two long scrolls hang down the board.").scroll(2, 0, 5).scroll(6, 2, 7)


@S(92, "normal", "drum")
def _():
    return Map(26, note="Ink drums in three places; yellows are wanted.") \
        .inkdrum(pts((1, 1), (7, 1), (4, 5))).mission("Block", "yellow", 22)


@S(93, "normal", "iceberg")
def _():
    return Map(28, note="An iceberg thickens the ice around it: break the ice before it grows.") \
        .iceberg(0, 0).ice(rect(2, 2, 4, 4)).ice(pts((2, 2)), 3).ice(pts((4, 4)), 4)


@S(94, "normal", "cslate")
def _():
    return Map(28, note="Painted covers behind fences: only their own colour breaks them.") \
        .coloured_slate(pts((1, 2), (2, 2)), "red").coloured_slate(pts((6, 2), (7, 2)), "blue") \
        .coloured_slate(pts((3, 6), (5, 6)), "green").fence(rows(3) & rect(0, 3, 8, 3), "up")


@S(95, "normal", "grow")
def _():
    return Map(24, note="The floor grows to the right when matches go off just left of it; slates lie on the new ground.") \
        .grow(cols(0) & rect(0, 3, 0, 5), "right").slate(pts((0, 4)))


@S(96, "normal", "artifact")
def _():
    return Map(28, note="Two relics, one after the other, to bring down to the exits.") \
        .artifact(pts((4, 0))).artifact(pts((2, 0)), second=True).goal(rows(8)) \
        .mission("Artifact", 0, 1).mission("Artifact_B", 0, 1)


@S(97, "normal", "letter")
def _():
    return Map(28, note="Letters and compasses side by side.") \
        .letter(pts((2, 3), (6, 3))).compass(pts((4, 3), (4, 6)))


@S(98, "normal", "jewel")
def _():
    return Map(27, note="Shine spreads down the middle; the two sides end in ice.") \
        .hole(corners(2)).jewel(pts((4, 4), (4, 1), (4, 7))).ice(pts((0, 4), (8, 4)))


@S(99, "normal", "marble")
def _():
    return Map(26, note="Marbles behind a row of stones.") \
        .marble(pts((1, 1), (4, 1), (7, 1))).blocker(rows(3) & rect(1, 3, 7, 3))


@S(100, "hard", "letter")
def _():
    a = Map(16, note="End of the first chapter, first of two maps: letters in the ice.") \
        .letter(pts((2, 2), (6, 2))).ice(rows(4) & rect(2, 4, 6, 4))
    b = Map(16, note="Second of two maps: the last letters behind a frozen ring.") \
        .letter(pts((4, 4), (4, 1))).ice(ring(2))
    return [a, b]
