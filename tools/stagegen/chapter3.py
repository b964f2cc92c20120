"""Stages 201 to 300, the third chapter. New on the way: colour blockers (202), colour bombs set on the board
(224), caves (237) and bags of coins (273)."""
from stagelib import ALL, Map, rect, ring, rows, cols, cross, diag, diamond, checker, corners, mirror, pts, cells
from design import S
from chapter2 import narrow


@S(201, "easy", "ice")
def _():
    return Map(30, note="The third chapter begins in the snow: ice and slates.").ice(rows(2) & rect(1, 2, 7, 2)).slate(rows(6) & rect(1, 6, 7, 6))


@S(202, "easy", "cblock")
def _():
    return Map(30, note="Colour blockers: only a match of their own colour right beside them breaks them.") \
        .cblock(pts((2, 4)), "purple").cblock(pts((4, 4)), "yellow").cblock(pts((6, 4)), "red") \
        .colours_(["red", "orange", "yellow", "green", "blue", "purple"])


@S(203, "easy", "cblock")
def _():
    return Map(28, note="Blue blockers in a row; only blues break them.").cblock(rows(3) & pts((1, 3), (3, 3), (5, 3), (7, 3)), "blue")


@S(204, "normal", "cblock")
def _():
    return Map(27, note="Red and green blockers round the frost garden.") \
        .cblock(pts((2, 2), (6, 6)), "red").cblock(pts((6, 2), (2, 6)), "green")


@S(205, "normal", "letter")
def _():
    return Map(27, note="Letters guarded by orange blockers.").letter(pts((3, 5), (5, 5))).cblock(pts((4, 5), (4, 4)), "orange")


@S(206, "normal", "gold")
def _():
    return Map(27, note="Gold frozen in a field of ice.").goldbar(3, 2).ice(rows(6) & rect(1, 6, 7, 6))


@S(207, "normal", "torch")
def _():
    return Map(27, note="Torches light the compasses' way.").torch(pts((1, 1), (7, 1))).compass(pts((3, 5), (5, 5)))


@S(208, "normal", "inkcan")
def _():
    return Map(27, note="A painting, and ink pots ready to spill over it.").painting(3, 3, 2, 2).inkcan(pts((1, 6), (7, 6)))


@S(209, "normal", "prison")
def _():
    return Map(26, note="Cages and yellow blockers.").prison(pts((2, 3), (6, 3))).cblock(pts((4, 3), (4, 6)), "yellow")


@S(210, "hard", "cblock")
def _():
    a = Map(15, note="End of the twenty-first episode, first of two maps: slates behind blue blockers.") \
        .slate(rows(1) & rect(1, 1, 7, 1)).cblock(pts((2, 3), (6, 3)), "blue")
    b = Map(14, note="Second of two maps: slates behind red blockers.").slate(rows(7) & rect(2, 7, 6, 7)).cblock(pts((3, 5), (5, 5)), "red")
    return [a, b]


@S(211, "easy", "marble")
def _():
    return Map(30, note="Marbles on the snow, two of them lit.").marble(pts((4, 4))).marble(pts((1, 4), (7, 4)), lit=True)


@S(212, "normal", "special")
def _():
    m = Map(22, note="A row of purples with a line bomb at its end: one swap starts a chain.")
    m.colour(pts((0, 6), (1, 6), (3, 6), (4, 6)), "purple").special(pts((2, 5)), "purple", "v")
    m.special(pts((7, 2)), "purple", "h").special(pts((6, 7)), "purple", "b")
    return m.colours_(["red", "orange", "yellow", "green", "blue", "purple"]).mission("Block", "purple", 22)


@S(213, "normal", "bubbleblock")
def _():
    return Map(27, note="Bubble blocks beside a box of gold.").bubbleblock(pts((2, 6), (6, 6))).goldbar(3, 2).mission("Bubble", 0, 6)


@S(214, "normal", "conveyor")
def _():
    return Map(27, note="A belt turns the other way round the torches.").belt(1, 1, 7, 7, clockwise=False).torch(pts((3, 3), (5, 5)))


@S(215, "normal", "rocket")
def _():
    return Map(26, note="A purple rocket flies across the top, above the compasses.") \
        .rocket(8, 1, "purple", "left").compass(pts((6, 3), (6, 6), (4, 4))).colours_(["red", "yellow", "green", "blue", "purple"])


@S(216, "normal", "scroll")
def _():
    return Map(27, note="Scrolls hang beside the letters.").scroll(3, 0, 4).scroll(5, 4, 8).letter(pts((1, 2), (7, 6)))


@S(217, "normal", "clock")
def _():
    return Map(27, note="A big clock bomb with green blockers round it.").clock(3, 3, big=True).cblock(pts((1, 4), (7, 4)), "green")


@S(218, "normal", "fence")
def _():
    return Map(26, note="A fenced yard with gold inside.").fence(rows(5) & rect(2, 5, 6, 5), "up").goldbar(3, 6)


@S(219, "normal", "virus")
def _():
    return Map(26, note="Moss creeps down towards the ice: break it before the moss gets there.").hole(corners(1)).virus(pts((7, 1))).ice(rows(6) & rect(1, 6, 7, 6))


@S(220, "hard", "cblock")
def _():
    a = Map(15, note="End of the twenty-second episode, first of two maps: blockers of three colours.") \
        .cblock(pts((1, 2)), "red").cblock(pts((4, 2)), "yellow").cblock(pts((7, 2)), "blue").ice(rows(5) & rect(2, 5, 6, 5))
    b = Map(14, note="Second of two maps: more of them, under the ice.").cblock(pts((2, 6), (6, 6)), "green").ice(pts((2, 6), (6, 6), (4, 6)))
    return [a, b]


@S(221, "easy", "torch")
def _():
    return Map(30, note="Torches on the abbey walls.").torch(pts((0, 3), (8, 3), (0, 6), (8, 6)))


@S(222, "normal", "ironbox")
def _():
    return Map(24, note="Iron boxes in a ring; line bombs stand ready.") \
        .ironbox(ring(3) - pts((4, 3), (4, 5), (3, 4), (5, 4))).special(pts((4, 1)), "red", "v").special(pts((1, 4)), "blue", "h")


@S(223, "normal", "grow")
def _():
    return Map(22, note="The floor grows to the right; compasses wait on the near side.").grow(cols(7, 8) & rect(7, 2, 8, 6), "left").compass(pts((3, 4), (5, 4)))


@S(224, "easy", "cbomb")
def _():
    return Map(24, note="A colour bomb sits on the board: swap it with a block and every block of that colour goes.") \
        .cbomb(pts((4, 4))).colour(pts((3, 3), (5, 5)), "orange").mission("Block", "orange", 24)


@S(225, "easy", "cbomb")
def _():
    return Map(22, note="Two colour bombs, and the greens to collect.").cbomb(pts((2, 6), (6, 2))).mission("Block", "green", 26)


@S(226, "normal", "cbomb")
def _():
    m = Map(22, note="A colour bomb beside a cluster of yellows.")
    m.cbomb(pts((4, 5))).colour(pts((3, 4), (5, 4), (3, 6), (5, 6)), "yellow")
    return m.mission("Block", "yellow", 26)


@S(227, "normal", "cbomb")
def _():
    return Map(25, note="A colour bomb to clear the blues round the blue blockers.").cbomb(pts((4, 6))).cblock(pts((2, 3), (4, 3), (6, 3)), "blue")


@S(228, "normal", "castella")
def _():
    return Map(27, note="Two tall cakes and letters at the gate.").castella(pts((3, 2)), 4).castella(pts((5, 2)), 5).letter(pts((1, 6), (7, 6)))


@S(229, "normal", "painting")
def _():
    return Map(26, note="A painting behind bars.").painting(3, 4, 3, 3).prison(pts((1, 2), (7, 2)))


@S(230, "hard", "cblock")
def _():
    a = narrow(Map(11, note="End of the twenty-third episode, first of three narrow maps: red blockers.")).cblock(pts((2, 4), (6, 4)), "red")
    b = narrow(Map(10, note="Second of three: more red blockers.")).cblock(pts((3, 6), (5, 2)), "red")
    c = narrow(Map(10, note="Third of three: the last of them.")).cblock(pts((4, 4), (2, 7)), "red")
    return [a, b, c]


@S(231, "easy", "jewel")
def _():
    return Map(30, note="Jewels in the aurora light.").hole(ALL - diamond(4)).jewel(pts((4, 4), (4, 1), (4, 7), (1, 4), (7, 4)))


@S(232, "normal", "movebox")
def _():
    return Map(18, note="Torches, and boxes of moves to reach them.").torch(pts((2, 2), (6, 2), (4, 7))).movebox(pts((1, 5), (7, 5)))


@S(233, "normal", "ink")
def _():
    return Map(26, note="Ink creeps towards the gold.").ink(pts((0, 8))).goldbar(5, 2)


@S(234, "normal", "iceberg")
def _():
    return Map(27, note="An iceberg by the letters.").iceberg(7, 7).letter(pts((1, 2), (4, 2), (7, 3)))


@S(235, "normal", "countdown")
def _():
    return Map(25, note="Fuses beside the purple blockers.").cblock(pts((2, 2), (6, 2)), "purple").countdown(pts((4, 4)), 18) \
        .colours_(["red", "orange", "yellow", "green", "blue", "purple"])


@S(236, "normal", "cblock")
def _():
    return Map(27, note="Four stones to count, and the orange blockers.") \
        .cblock(pts((2, 4), (6, 4)), "orange").blocker(pts((1, 1), (7, 1), (4, 6), (4, 2))).mission("DisBlockCount", 0, 4)


@S(237, "easy", "cave")
def _():
    return Map(30, note="Caves with doors: the doors swap after every move, and only an open cave breaks.") \
        .cave(pts((3, 4), (5, 4))).cave(pts((4, 4)), open_=True)


@S(238, "easy", "cave")
def _():
    return Map(28, note="Four caves along the cliff.").cave(pts((1, 3), (7, 3))).cave(pts((3, 6), (5, 6)), open_=True)


@S(239, "normal", "cave")
def _():
    return Map(27, note="Caves at the corners: time the matches to their doors.").cave(pts((1, 1), (7, 7))).cave(pts((7, 1), (1, 7)), open_=True)


@S(240, "hard", "cave")
def _():
    a = Map(9, note="End of the twenty-fourth episode, first of two maps: caves all over the rock.") \
        .cave(pts((2, 2), (6, 2), (4, 6))).cave(pts((4, 2), (2, 6), (6, 6)), open_=True)
    b = Map(8, note="Second of two maps: open caves deeper down (doors only swap on the first map).") \
        .cave(pts((1, 6), (3, 6), (5, 6), (7, 6)), open_=True)
    return [a, b]


@S(241, "easy", "cave")
def _():
    return Map(30, note="Caves above a slate floor.").cave(pts((2, 2), (6, 2))).slate(rows(6) & rect(2, 6, 6, 6))


@S(242, "normal", "cave")
def _():
    return Map(27, note="Caves and ice.").cave(pts((1, 4), (7, 4)), open_=True).ice(rect(3, 3, 5, 5))


@S(243, "normal", "marble")
def _():
    return Map(27, note="Marbles and gold in the forge.").marble(pts((1, 6), (7, 6))).goldbar(3, 3)


@S(244, "normal", "bubbleblock")
def _():
    return Map(27, note="Bubble blocks light the torches' way.").bubbleblock(pts((4, 4))).torch(pts((2, 2), (6, 2))).mission("Bubble", 0, 5)


@S(245, "normal", "inkcan")
def _():
    return Map(27, note="Ink pots among the letters.").inkcan(pts((4, 2))).letter(pts((2, 5), (6, 5)))


@S(246, "normal", "conveyor")
def _():
    return Map(27, note="Green blockers ride a belt.").belt(2, 2, 6, 6).cblock(pts((2, 2), (6, 6)), "green")


@S(247, "normal", "scroll")
def _():
    return Map(27, note="Scrolls and gold in the archive.").scroll(1, 0, 5).scroll(7, 0, 5).goldbar(3, 5)


@S(248, "normal", "rocket")
def _():
    m = Map(28, colours=6, note="The rocket yard: rockets of every colour round the edge, slates in the middle.")
    for x, c in zip((1, 3, 5, 7), ("red", "green", "purple", "orange")):
        m.rocket(x, 8, c, "up")
    for x, c in zip((1, 2, 3, 5, 6, 7), ("red", "green", "blue", "orange", "purple", "yellow")):
        m.rocket(x, 0, c, "down")
    for y, c in zip((1, 3, 4, 5, 7), ("red", "green", "purple", "orange", "yellow")):
        m.rocket(8, y, c, "left")
    for y, c in zip((2, 4, 6, 7), ("green", "purple", "orange", "yellow")):
        m.rocket(0, y, c, "right")
    return m.slate(diamond(2))


@S(249, "normal", "painting")
def _():
    return Map(26, note="A painting between two caves.").painting(3, 2, 3, 3).cave(pts((1, 6))).cave(pts((7, 6)), open_=True)


@S(250, "hard", "cave")
def _():
    a = Map(15, note="End of the twenty-fifth episode, first of two maps: caves and letters.").cave(pts((2, 2))).cave(pts((6, 2)), open_=True).letter(pts((4, 5)))
    b = Map(14, note="Second of two maps: the last caves and letters.").cave(pts((4, 6)), open_=True).letter(pts((2, 3), (6, 3)))
    return [a, b]


@S(251, "easy", "letter")
def _():
    return Map(30, note="Letters in the moonlight.").letter(pts((2, 4), (6, 4)))


@S(252, "normal", "artifact")
def _():
    return Map(27, note="A relic past blue blockers.").artifact(pts((4, 0))).goal(rows(8) & rect(2, 8, 6, 8)).cblock(pts((3, 4), (5, 4)), "blue") \
        .mission("Artifact", 0, 1)


@S(253, "normal", "wind")
def _():
    return Map(26, note="The wind blows right towards the caves.").fall("right").cave(pts((6, 2), (6, 6))).cave(pts((6, 4)), open_=True)


@S(254, "normal", "crayon")
def _():
    return Map(27, colours=["red", "yellow", "green", "blue", "purple"], note="Purple crayons by torchlight.").crayon(3, 5, "purple").torch(pts((1, 1), (7, 1)))


@S(255, "normal", "fence")
def _():
    return Map(26, note="Fences before the caves.").fence(rows(3) & rect(1, 3, 7, 3), "down").cave(pts((2, 2))).cave(pts((6, 2)), open_=True)


@S(256, "normal", "web")
def _():
    return Map(26, note="Webs under the gold.").web(pts((3, 8), (5, 8))).goldbar(3, 4)


@S(257, "normal", "geyser")
def _():
    return Map(27, note="A spring and frozen compasses.").geyser(3, 6).compass(pts((1, 2), (7, 2))).mission("Bubble", 0, 6)


@S(258, "normal", "special")
def _():
    return Map(25, note="Ready bombs to reach the caves.").special(pts((4, 4)), "green", "b").cave(pts((2, 4))).cave(pts((6, 4)), open_=True)


@S(259, "normal", "prison")
def _():
    return Map(26, note="Cages in the corners, red blockers in the middle.").prison(pts((0, 8), (8, 8))).cblock(pts((4, 2), (6, 4)), "red")


@S(260, "hard", "torch")
def _():
    a = narrow(Map(7, note="End of the twenty-sixth episode, first of three narrow maps: torches and caves.")).torch(pts((2, 3), (6, 7))).cave(pts((6, 5), (2, 1)), open_=True)
    b = narrow(Map(6, note="Second of three: torches and open caves.")).torch(pts((6, 2), (2, 7))).cave(pts((2, 6), (6, 4)), open_=True)
    c = narrow(Map(6, note="Third of three: the last torches, the last caves.")).torch(pts((4, 6), (2, 2))).cave(pts((4, 2), (6, 6)), open_=True)
    return [a, b, c]


@S(261, "easy", "torch")
def _():
    return Map(30, note="Torches round the dawn tower.").torch(pts((4, 2), (2, 5), (6, 5)))


@S(262, "normal", "countdown")
def _():
    return Map(25, note="Fuses next to the caves.").cave(pts((2, 2))).cave(pts((6, 2)), open_=True).countdown(pts((4, 5)), 18)


@S(263, "normal", "cbomb")
def _():
    return Map(25, note="A colour bomb beside the gold.").cbomb(pts((4, 6))).goldbar(3, 2)


@S(264, "normal", "cslate")
def _():
    return Map(27, colours=6, note="Blue, red and purple covers among the letters.").coloured_slate(pts((2, 4), (3, 4)), "blue") \
        .coloured_slate(pts((5, 4), (6, 4)), "red").coloured_slate(pts((4, 2)), "purple") \
        .coloured_slate(pts((4, 3)), "purple", 2).letter(pts((4, 6)))


@S(265, "normal", "movebox")
def _():
    return Map(18, note="Boxes of moves on the way to the caves.").movebox(pts((2, 6), (6, 6))).cave(pts((3, 2))).cave(pts((5, 2)), open_=True)


@S(266, "normal", "inkcan")
def _():
    return Map(27, note="Ink pots by the gold.").inkcan(pts((1, 4), (7, 4))).goldbar(3, 5)


@S(267, "normal", "ironslate")
def _():
    return Map(27, note="An iron floor round the compasses.").ironslate(rect(2, 6, 6, 7)).compass(pts((2, 3), (6, 3)))


@S(268, "normal", "prison")
def _():
    return Map(26, note="Cages beside the torches.").prison(pts((3, 4), (5, 4))).torch(pts((1, 4), (7, 4)))


@S(269, "normal", "jewel")
def _():
    return Map(26, note="Jewels round the yellow blockers.").hole(ring(0)).jewel(pts((4, 7), (4, 1))).cblock(pts((2, 3), (6, 3)), "yellow")


@S(270, "hard", "letter")
def _():
    a = Map(15, note="End of the twenty-seventh episode, first of two maps: letters under purple blockers.").letter(pts((3, 2))).cblock(pts((2, 5), (6, 5)), "purple") \
        .colours_(["red", "orange", "yellow", "green", "blue", "purple"])
    b = Map(14, note="Second of two maps: letters and purple blockers.").letter(pts((1, 5))).cblock(pts((6, 3)), "purple") \
        .colours_(["red", "orange", "yellow", "green", "blue", "purple"])
    return [a, b]


@S(271, "easy", "slate")
def _():
    return Map(30, note="Slates near the end of the road.").slate(cross() & rect(1, 1, 7, 7))


@S(272, "normal", "grow")
def _():
    return Map(22, note="The floor grows downwards under a box of gold, and up in one corner.") \
        .grow(rows(7, 8), "above").grow(pts((0, 0), (1, 0)), "below").goldbar(3, 3)


@S(273, "easy", "bag")
def _():
    return Map(28, note="Bags of coins: a match beside a bag opens it and a coin flies out; it shuts again.") \
        .bag(pts((2, 4), (6, 4))).mission("Bag", 0, 8)


@S(274, "easy", "bag")
def _():
    return Map(28, note="Three bags along the middle.").bag(pts((1, 4), (4, 4), (7, 4))).mission("Bag", 0, 12)


@S(275, "normal", "bag")
def _():
    return Map(27, note="Bags tucked in the corners.").bag(pts((0, 0), (8, 0), (0, 8), (8, 8))).mission("Bag", 0, 10)


@S(276, "normal", "bag")
def _():
    return Map(27, note="Bags over a floor of slates.").bag(pts((2, 2), (6, 2))).slate(rows(6, 7) & rect(1, 6, 7, 7)).mission("Bag", 0, 8)


@S(277, "normal", "bag")
def _():
    return Map(27, note="Bags among the ice.").bag(pts((4, 2), (4, 6))).ice(rows(4) & rect(1, 4, 7, 4)).mission("Bag", 0, 8)


@S(278, "normal", "bag")
def _():
    return Map(27, note="Bags guarded by red blockers.").bag(pts((2, 6), (6, 6))).cblock(pts((2, 5), (6, 5)), "red").mission("Bag", 0, 8)


@S(279, "normal", "bag")
def _():
    return Map(26, note="Bags and caves in the last archive.").bag(pts((4, 3))).cave(pts((2, 6))).cave(pts((6, 6)), open_=True).mission("Bag", 0, 6)


@S(280, "hard", "bag")
def _():
    a = Map(15, note="End of the twenty-eighth episode, first of two maps: two bags.").bag(pts((2, 3), (6, 3))).mission("Bag", 0, 12)
    b = Map(14, note="Second of two maps: one bag, deep down.").bag(pts((4, 6))).mission("Bag", 0, 9)
    return [a, b]


@S(281, "easy", "bag")
def _():
    return Map(30, note="Bags and letters.").bag(pts((4, 2))).letter(pts((2, 6), (6, 6))).mission("Bag", 0, 5)


@S(282, "normal", "castella")
def _():
    return Map(27, note="Cakes and bags at the well.").castella(pts((2, 3), (6, 3)), 1).bag(pts((4, 6))).mission("Bag", 0, 6)


@S(283, "normal", "torch")
def _():
    return Map(27, note="Torches and caves.").torch(pts((1, 2), (7, 2))).cave(pts((3, 6))).cave(pts((5, 6)), open_=True)


@S(284, "normal", "gold")
def _():
    return Map(27, note="Gold among green blockers.").goldbar(3, 3).cblock(pts((1, 4), (7, 4)), "green")


@S(285, "normal", "bubbleblock")
def _():
    return Map(27, note="Bubble blocks beside bags: every bubble pops a coin loose too.").bubbleblock(pts((2, 2), (6, 2))).bag(pts((4, 6))).mission("Bubble", 0, 6)


@S(286, "normal", "conveyor")
def _():
    return Map(27, note="A belt runs past the bags.").belt(2, 2, 6, 6).bag(pts((4, 4))).mission("Bag", 0, 8)


@S(287, "normal", "painting")
def _():
    return Map(27, note="A painting and a bag of coins.").painting(3, 1, 3, 3).bag(pts((4, 7))).mission("Bag", 0, 5)


@S(288, "normal", "compass")
def _():
    return Map(27, note="Compasses between caves.").compass(pts((4, 3), (4, 6))).cave(pts((2, 4))).cave(pts((6, 4)), open_=True)


@S(289, "normal", "virus")
def _():
    return Map(26, note="Moss creeps towards the bags.").virus(pts((0, 0))).bag(pts((6, 6))).mission("Bag", 0, 6)


@S(290, "hard", "bag")
def _():
    a = narrow(Map(11, note="End of the twenty-ninth episode, first of three narrow maps: a bag.")).bag(pts((4, 4))).mission("Bag", 0, 4)
    b = narrow(Map(10, note="Second of three: a bag to one side.")).bag(pts((2, 5))).mission("Bag", 0, 4)
    c = narrow(Map(10, note="Third of three: the last bag.")).bag(pts((6, 3))).mission("Bag", 0, 4)
    return [a, b, c]


@S(291, "easy", "jewel")
def _():
    return Map(30, note="Jewels before the last climb, on a cross of a board.").hole(corners(3)) \
        .jewel(pts((4, 1), (1, 4), (7, 4), (4, 7), (4, 4), (3, 0), (5, 8)))


@S(292, "normal", "scroll")
def _():
    return Map(27, note="A scroll and a bag.").scroll(4, 0, 4).bag(pts((4, 7))).mission("Bag", 0, 5)


@S(293, "normal", "special")
def _():
    return Map(25, note="Ready line bombs aimed at the gold.").special(pts((4, 1)), "yellow", "h").special(pts((1, 4)), "red", "v").goldbar(3, 3)


@S(294, "normal", "letter")
def _():
    return Map(27, note="Letters, torches and a cave.").letter(pts((2, 2))).torch(pts((6, 2))).cave(pts((4, 6)), open_=True)


@S(295, "normal", "cbomb")
def _():
    return Map(26, note="A colour bomb near the bags.").cbomb(pts((4, 4))).bag(pts((2, 6), (6, 6))).mission("Bag", 0, 8)


@S(296, "normal", "iceberg")
def _():
    return Map(27, note="An iceberg by the blue blockers.").iceberg(0, 0).cblock(pts((5, 5), (7, 5)), "blue")


@S(297, "normal", "fence")
def _():
    return Map(26, note="Fences round a bag.").fence(rows(5) & rect(3, 5, 5, 5), "up").bag(pts((4, 7))).mission("Bag", 0, 5)


@S(298, "normal", "marble")
def _():
    return Map(27, note="Marbles that never go stand in the way of the caves.").blocks(pts((2, 6)), "58") \
        .blocks(pts((6, 6)), "60").cave(pts((4, 2)), open_=True).cave(pts((2, 3), (6, 3)))


@S(299, "normal", "gold")
def _():
    return Map(26, note="Gold, slates and yellow blockers.").goldbar(3, 2).slate(rows(7) & rect(2, 7, 6, 7)).cblock(pts((1, 5), (7, 5)), "yellow")


@S(300, "hard", "bag")
def _():
    a = narrow(Map(11, note="The end of the story, first of three narrow maps: torches.")).torch(pts((2, 2), (6, 2), (4, 4))).cave(pts((4, 6)), open_=True)
    b = narrow(Map(10, note="Second of three: torches and an open cave.")).torch(pts((4, 3), (6, 6))).cave(pts((2, 6)), open_=True)
    c = narrow(Map(10, note="Third of three: the last light.")).torch(pts((6, 6), (4, 3))).cave(pts((2, 2)), open_=True)
    return [a, b, c]
