"""Stages 101 to 200, the second chapter. New on the way: move boxes (105), torches (115), bubble blocks
(119), ink cans (148), ready-made line bombs and bombs (173) and gold bars (180)."""
from stagelib import ALL, Map, rect, ring, rows, cols, cross, diag, diamond, checker, corners, mirror, pts, cells
from design import S


def narrow(m, width=7):
    """A map with columns cut away at both sides, so that three maps fit the block pool."""
    cut = (9 - width) // 2
    return m.hole(cells(lambda x, y: x < cut or x > 8 - cut))


@S(101, "easy", "slate")
def _():
    return Map(30, note="The second chapter opens on the sand: slates in a wide band.").slate(rows(3, 4, 5) & rect(1, 3, 7, 5))


@S(102, "easy", "ice")
def _():
    return Map(30, note="A diamond of ice glitters in the sun.").ice(diamond(2))


@S(103, "easy", "web")
def _():
    return Map(28, note="Webs and stones in the bottom corners of an old stall.").web(pts((0, 8), (8, 8))).blocker(pts((1, 8), (7, 8)))


@S(104, "easy", "blocker")
def _():
    return Map(28, note="Six stones, some of two hits. Break them all: the count is what matters.") \
        .blocker(pts((2, 2), (6, 2), (4, 5))).blocker(pts((1, 6), (7, 6), (4, 3)), 2).mission("DisBlockCount", 0, 6)


@S(105, "easy", "movebox")
def _():
    return Map(18, note="Boxes of spare moves: break one beside a match and five moves are added.") \
        .movebox(pts((2, 4), (6, 4))).slate(rows(6, 7) & rect(1, 6, 7, 7))


@S(106, "easy", "movebox")
def _():
    return Map(16, note="A short stage with three boxes of moves to open on the way to the blues.") \
        .movebox(pts((1, 2), (4, 6), (7, 2))).mission("Block", "blue", 24)


@S(107, "normal", "movebox")
def _():
    return Map(14, note="Points, and only a few moves: the boxes along the middle keep you going.") \
        .movebox(rows(4) & pts((0, 4), (2, 4), (4, 4), (6, 4), (8, 4))).mission("Score", 0, 2500)


@S(108, "normal", "compass")
def _():
    return Map(28, note="A painting and two compasses share the board.") \
        .painting(3, 1, 3, 3).compass(pts((1, 6), (7, 6)))


@S(109, "normal", "letter")
def _():
    return Map(27, note="Letters behind cage bars.").letter(pts((2, 5), (6, 5))).prison(pts((3, 5), (5, 5), (4, 4)))


@S(110, "hard", "movebox")
def _():
    a = Map(14, note="End of the eleventh episode, first of two maps: slates, thick ones on top, and a box of moves.") \
        .slate(rows(2) & rect(1, 2, 7, 2)).slate(rows(1) & rect(1, 1, 7, 1), 2).movebox(pts((4, 5)))
    b = Map(12, note="Second of two maps: slates around a box of moves.") \
        .slate(ring(3)).movebox(pts((4, 4)))
    return [a, b]


@S(111, "normal", "jewel")
def _():
    return Map(28, note="Two jewel tiles on the shore; spread their shine.").hole(cols(0, 8)).jewel(pts((1, 7), (7, 1), (4, 4), (1, 1), (7, 7)))


@S(112, "normal", "crayon")
def _():
    return Map(26, colours=["red", "yellow", "green", "blue", "purple"],
               note="Boxes of green and blue crayons; greens are wanted.") \
        .crayon(1, 3, "green").crayon(6, 3, "blue").mission("Block", "green", 22)


@S(113, "normal", "clock")
def _():
    return Map(28, note="A big clock bomb in the middle of the slates.").clock(3, 3, big=True).slate(ring(1))


@S(114, "normal", "scroll")
def _():
    return Map(27, note="Scrolls hang between sheets of ice.").scroll(1, 1, 6).scroll(7, 1, 6).ice(cols(3, 5) & rect(3, 2, 5, 6))


@S(115, "easy", "torch")
def _():
    return Map(30, note="Unlit torches stand on the board. A match beside one lights it.") \
        .torch(pts((2, 2), (6, 2), (2, 6), (6, 6)))


@S(116, "easy", "torch")
def _():
    return Map(28, note="Six torches down the middle of the hall.").torch(cols(4) & pts((4, 1), (4, 2), (4, 3), (4, 5), (4, 6), (4, 7)))


@S(117, "normal", "torch")
def _():
    return Map(27, note="Stone pillars and torches already lit mark the way; light the others.") \
        .torch(pts((1, 1), (7, 1), (1, 7), (7, 7))).torch(pts((4, 1)), lit=True).pillar(pts((4, 4)))


@S(118, "normal", "torch")
def _():
    return Map(27, note="Torches round a floor of slates.").torch(pts((3, 3), (5, 3), (3, 5), (5, 5))).slate(rect(3, 4, 5, 4) | pts((4, 3), (4, 5)))


@S(119, "easy", "bubbleblock")
def _():
    return Map(28, note="Bubble blocks: break one and bubbles cover the cells around it. Pop them.") \
        .bubbleblock(pts((2, 4), (6, 4))).mission("Bubble", 0, 8)


@S(120, "hard", "bubbleblock")
def _():
    a = Map(15, note="End of the twelfth episode, first of two maps: bubble blocks in a line.") \
        .bubbleblock(pts((1, 3), (4, 3), (7, 3))).mission("Bubble", 0, 10)
    b = Map(14, note="Second of two maps: more bubble blocks, lower down.") \
        .bubbleblock(pts((2, 6), (6, 6))).mission("Bubble", 0, 8)
    return [a, b]


@S(121, "normal", "bubbleblock")
def _():
    return Map(26, note="Bubble blocks in the corners of the glass house.").bubbleblock(pts((1, 1), (7, 1), (1, 7), (7, 7))).mission("Bubble", 0, 12)


@S(122, "normal", "geyser")
def _():
    return Map(27, note="A spring, two bubble blocks and bubbles on the floor; every bubble counts.") \
        .geyser(3, 0).bubbleblock(pts((2, 6), (6, 6))).bubbles(pts((0, 8), (4, 8), (8, 8))).mission("Bubble", 0, 12)


@S(123, "normal", "conveyor")
def _():
    return Map(27, note="Letters ride a belt round the middle.").belt(1, 2, 7, 6).letter(pts((1, 2), (7, 6), (4, 2)))


@S(124, "normal", "marble")
def _():
    return Map(27, note="Marbles between patches of ice.").marble(pts((2, 3), (6, 3))).marble(pts((4, 6)), lit=True).ice(pts((3, 3), (5, 3)))


@S(125, "normal", "colours")
def _():
    m = Map(24, note="A staircase of blues: each step lacks one blue beside it to go off.")
    m.colour(pts((1, 7), (2, 6), (3, 5), (4, 4), (5, 3), (6, 2), (7, 1)), "blue")
    return m.mission("Block", "blue", 26)


@S(126, "normal", "artifact")
def _():
    return Map(27, note="A relic to bring down, over a floor of slates.") \
        .artifact(pts((4, 0))).goal(rows(8) & rect(2, 8, 6, 8)).slate(rows(8) & (cols(0, 1, 7, 8))).mission("Artifact", 0, 2)


@S(127, "normal", "virus")
def _():
    return Map(26, note="Moss in the middle of the square spreads whenever a move breaks nothing.").virus(pts((4, 4), (3, 4)))


@S(128, "normal", "ironbox")
def _():
    return Map(27, note="Iron boxes guard the torches; only blasts move the iron.") \
        .ironbox(pts((4, 2), (4, 6))).torch(pts((2, 4), (6, 4)))


@S(129, "normal", "fence")
def _():
    return Map(26, note="Fences split the board; compasses sit on both sides.") \
        .fence(cols(4) & rect(4, 0, 4, 8), "right").compass(pts((2, 4), (6, 4), (2, 7), (6, 7)))


@S(130, "hard", "ice")
def _():
    a = narrow(Map(11, note="End of the thirteenth episode, first of three narrow maps: ice.")).ice(rows(6, 7) & rect(1, 6, 7, 7))
    b = narrow(Map(10, note="Second of three: ice and torches.")).ice(rows(3) & rect(1, 3, 7, 3)).torch(pts((2, 6), (6, 6)))
    c = narrow(Map(10, note="Third of three: the last torches in the ice.")).ice(rect(3, 2, 5, 4)).torch(pts((4, 6)))
    a.torch(pts((4, 3)))
    return [a, b, c]


@S(131, "easy", "ice")
def _():
    return Map(30, note="Easy going: two stripes of thin ice.").ice(rows(2, 6) & rect(1, 2, 7, 6))


@S(132, "normal", "grow")
def _():
    return Map(22, note="The floor grows to the left; letters wait on the new ground.") \
        .grow(cols(0, 1) & rect(0, 2, 1, 6), "right").letter(pts((5, 4), (7, 4)))


@S(133, "normal", "castella")
def _():
    return Map(27, note="Cakes and torches on the market table.").castella(pts((2, 2), (6, 2)), 1).torch(pts((4, 6), (2, 6), (6, 6)))


@S(134, "normal", "rocket")
def _():
    return Map(26, note="A green rocket fires across the middle, between the stones.") \
        .rocket(0, 4, "green", "right").blocker(pts((3, 3), (5, 3), (3, 6), (5, 6))).blocker(pts((2, 5), (6, 5)), 2)


@S(135, "normal", "painting")
def _():
    return Map(28, note="A big painting and a small one behind the dust.").painting(1, 1, 3, 3).painting(6, 6, 2, 1, "48")


@S(136, "normal", "countdown")
def _():
    return Map(25, note="Lit fuses beside the torches: light them all before the blocks burn down.") \
        .torch(pts((2, 2), (6, 2), (4, 6))).countdown(pts((2, 4), (6, 4)), 18)


@S(137, "normal", "cslate")
def _():
    return Map(27, note="Yellow and green covers lie over thin ice.") \
        .coloured_slate(pts((2, 3), (3, 3)), "yellow").coloured_slate(pts((5, 3), (6, 3)), "green").ice(rows(6) & rect(2, 6, 6, 6))


@S(138, "normal", "movebox")
def _():
    return Map(20, note="Webs under the stall, and two boxes of moves to help clear them.") \
        .web(rows(8) & rect(2, 8, 6, 8)).movebox(pts((1, 3), (7, 3)))


@S(139, "normal", "jewel")
def _():
    return Map(26, note="Shine the floor around two cages.").hole(corners(2)).jewel(pts((4, 0), (4, 8), (0, 4), (8, 4))).prison(pts((2, 5), (6, 5)))


@S(140, "hard", "torch")
def _():
    a = Map(10, note="End of the fourteenth episode, first of two maps: torches along both walls.") \
        .torch(pts((1, 1), (4, 1), (7, 1), (1, 4), (7, 4), (1, 7), (4, 7), (7, 7)))
    b = Map(9, note="Second of two maps: torches round the lighthouse lamp.").torch(diamond(3, edge=True) & (rows(4) | cols(4) | diag()))
    return [a, b]


@S(141, "easy", "letter")
def _():
    return Map(30, note="Letters from home, easy to reach.").letter(pts((2, 6), (4, 6), (6, 6)))


@S(142, "normal", "ink")
def _():
    return Map(26, note="Ink spills from the bottom corners; collect the oranges.").ink(pts((0, 8), (8, 8))).mission("Block", "orange", 22)


@S(143, "normal", "iceberg")
def _():
    return Map(28, note="An iceberg next to frozen compasses: be quick.").iceberg(7, 0).compass(pts((2, 3), (4, 5), (6, 6)))


@S(144, "normal", "wind")
def _():
    return Map(26, note="The wind blows to the right; slates on the left have to be worked for.") \
        .fall("right").slate(cols(0, 1) & rect(0, 2, 1, 6))


@S(145, "normal", "geyser")
def _():
    return Map(27, note="A spring between torches.").geyser(3, 5).torch(pts((1, 2), (7, 2))).mission("Bubble", 0, 6)


@S(146, "normal", "marble")
def _():
    return Map(27, note="Marbles and letters in the arcade.").marble(pts((2, 2), (6, 2))).letter(pts((2, 6), (6, 6)))


@S(147, "normal", "fslate")
def _():
    return Map(27, note="Four stones to count and thick covers in the middle.") \
        .fslate(rect(3, 3, 5, 5), 2).fslate(pts((3, 3), (5, 5)), 3).fslate(pts((4, 4)), 4) \
        .blocker(pts((1, 1), (7, 1), (1, 7), (7, 7))).mission("DisBlockCount", 0, 4)


@S(148, "easy", "inkcan")
def _():
    return Map(28, note="Ink pots: break one and ink splashes round it. Collect the reds all the same.") \
        .inkcan(pts((2, 3), (6, 3))).mission("Block", "red", 18)


@S(149, "normal", "inkcan")
def _():
    return Map(24, note="Points under a rain of ink pots.").inkcan(pts((1, 1), (4, 1), (7, 1), (4, 5))).mission("Score", 0, 2800)


@S(150, "hard", "inkcan")
def _():
    return Map(22, note="End of the fifteenth episode: ink pots line the greens' way.") \
        .inkcan(rows(4) & pts((1, 4), (3, 4), (5, 4), (7, 4))).mission("Block", "green", 30)


@S(151, "easy", "slate")
def _():
    return Map(30, note="A calm stage of slates.").slate(diamond(3, edge=True))


@S(152, "normal", "painting")
def _():
    return Map(28, note="A painting lit by two torches.").painting(3, 2, 3, 3).torch(pts((1, 6), (7, 6)))


@S(153, "normal", "crayon")
def _():
    return Map(27, colours=["red", "yellow", "green", "blue", "purple"], note="A box of yellow crayons and letters.") \
        .crayon(3, 0, "yellow").letter(pts((1, 5), (7, 5), (4, 7)))


@S(154, "normal", "scroll")
def _():
    return Map(27, note="A scroll down the middle, compasses on both sides.").scroll(4, 0, 5).compass(pts((1, 4), (7, 4)))


@S(155, "normal", "conveyor")
def _():
    return Map(27, note="A belt carries ice round the copper mine.").belt(2, 1, 6, 7).ice(pts((2, 1), (6, 1), (2, 7), (6, 7), (4, 1), (4, 7)))


@S(156, "normal", "bubbleblock")
def _():
    return Map(27, note="Bubble blocks over a floor of slates.").bubbleblock(pts((2, 2), (6, 2))).slate(rect(2, 3, 6, 4)).mission("Bubble", 0, 6)


@S(157, "normal", "movebox")
def _():
    return Map(20, note="A web at the foot, and boxes of moves on the way down to it.").web(pts((4, 8))).movebox(pts((2, 4), (6, 4)))


@S(158, "normal", "ironslate")
def _():
    return Map(27, note="An iron floor with torches at its corners.").ironslate(rect(3, 3, 5, 5)).torch(pts((2, 2), (6, 2), (2, 6), (6, 6)))


@S(159, "normal", "virus")
def _():
    return Map(26, note="Moss creeps towards the letters.").virus(pts((0, 0))).letter(pts((6, 6), (7, 3)))


@S(160, "hard", "compass")
def _():
    a = Map(15, note="End of the sixteenth episode, first of two maps: compasses in a frozen row.") \
        .compass(pts((1, 4), (4, 4), (7, 4))).ice(pts((2, 4), (6, 4)))
    b = Map(14, note="Second of two maps: compasses at the bottom of the mine.").compass(pts((2, 8), (6, 8)), 2).ice(pts((4, 7)))
    return [a, b]


@S(161, "easy", "marble")
def _():
    return Map(30, note="Three marbles, the middle one lit already: one hit takes it.") \
        .marble(pts((2, 5), (6, 5))).marble(pts((4, 5)), lit=True)


@S(162, "normal", "artifact")
def _():
    return Map(28, note="A relic down the left side to the exits along the foot.").artifact(pts((1, 0))).goal(rows(8)).mission("Artifact", 0, 1)


@S(163, "normal", "clock")
def _():
    return Map(26, note="Clock bombs beside ink pots; blue is wanted.").clock(1, 1).clock(6, 1).inkcan(pts((4, 5))).mission("Block", "blue", 22)


@S(164, "normal", "colours")
def _():
    m = Map(22, note="Greens lie on a diagonal; each swap along it can set off the next.")
    m.colour(pts((1, 1), (3, 3), (5, 5), (7, 7)), "green").colour(pts((2, 5), (6, 3)), "green")
    return m.mission("Block", "green", 24)


@S(165, "normal", "cslate")
def _():
    return Map(27, note="Red covers near the torches.").coloured_slate(pts((3, 4), (5, 4)), "red").torch(pts((4, 1), (4, 7)))


@S(166, "normal", "fence")
def _():
    return Map(26, note="Letters fenced in along the top.").fence(rows(2) & rect(1, 2, 7, 2), "down").letter(pts((2, 1), (6, 1)))


@S(167, "normal", "grow")
def _():
    return Map(22, note="The floor grows downwards; torches stand where it will open.").grow(rows(7, 8), "above").torch(pts((2, 4), (6, 4)))


@S(168, "normal", "prison")
def _():
    return Map(27, note="Compasses and cages at the market.").prison(pts((3, 2), (5, 2))).compass(pts((4, 5), (1, 7), (7, 7)))


@S(169, "normal", "inkcan")
def _():
    return Map(26, note="Slates in the middle while ink pots wait to spill from the corners.").hole(ring(0)).slate(rect(3, 3, 5, 5)).inkcan(pts((1, 1), (7, 7)))


@S(170, "hard", "slate")
def _():
    a = narrow(Map(11, note="End of the seventeenth episode, first of three narrow maps: slates and bubble blocks.")) \
        .slate(rows(7) & rect(3, 7, 5, 7)).bubbleblock(pts((4, 4))).mission("Bubble", 0, 2)
    b = narrow(Map(10, note="Second of three: slates at the top.")).slate(rows(1) & rect(1, 1, 7, 1)).bubbleblock(pts((3, 5))).mission("Bubble", 0, 2)
    c = narrow(Map(10, note="Third of three: the last slates.")).slate(rect(3, 3, 5, 5)).bubbleblock(pts((2, 7), (6, 7))).mission("Bubble", 0, 2)
    return [a, b, c]


@S(171, "easy", "torch")
def _():
    return Map(30, note="Light the way out of the station.").torch(pts((2, 3), (6, 3), (4, 6)))


@S(172, "normal", "castella")
def _():
    return Map(27, note="Cakes and bubble blocks at the camp.").castella(pts((2, 4), (6, 4)), 2).bubbleblock(pts((4, 2))).mission("Bubble", 0, 4)


@S(173, "easy", "special")
def _():
    m = Map(26, note="Line bombs and a bomb are set on the board already: swap them in to set them off.")
    return m.special(pts((1, 4)), "red", "h").special(pts((7, 4)), "blue", "v").special(pts((4, 6)), "green", "b") \
        .slate(rows(2, 4) & rect(0, 2, 8, 4))


@S(174, "easy", "special")
def _():
    return Map(24, note="Two crossing line bombs wait for the yellows.") \
        .special(pts((3, 3)), "yellow", "v").special(pts((5, 5)), "yellow", "h").mission("Block", "yellow", 24)


@S(175, "normal", "special")
def _():
    return Map(24, note="Bombs and line bombs in the corners, slates in between.") \
        .special(pts((1, 1)), "orange", "b").special(pts((7, 7)), "red", "b").special(pts((7, 1)), "orange", "v") \
        .special(pts((1, 7)), "orange", "h") \
        .slate(corners(3) - corners(1))


@S(176, "normal", "ironbox")
def _():
    return Map(24, note="Iron boxes in the middle; the ready line bombs beside them open the way.") \
        .ironbox(pts((3, 4), (5, 4), (4, 5))).ironbox(pts((4, 3)), 2).special(pts((2, 4)), "blue", "h") \
        .special(pts((4, 2)), "green", "v").special(pts((6, 4)), "blue", "b").special(pts((4, 6)), "green", "h")


@S(177, "normal", "rocket")
def _():
    return Map(26, note="A red rocket flies over the letters in its row.").rocket(0, 5, "red", "right").letter(pts((2, 5), (5, 5), (7, 5)))


@S(178, "normal", "iceberg")
def _():
    return Map(27, note="An iceberg near the torches.").iceberg(0, 7).torch(pts((3, 2), (5, 2), (7, 6)))


@S(179, "normal", "painting")
def _():
    return Map(26, note="A painting behind a web.").painting(3, 3, 3, 3).web(pts((1, 8), (7, 8)))


@S(180, "easy", "gold")
def _():
    return Map(30, note="A box of gold bars: every match beside it sends a bar flying to you.").goldbar(3, 3)


@S(181, "easy", "gold")
def _():
    return Map(28, note="Two boxes of gold on the harbour wall.").goldbar(1, 2).goldbar(6, 5)


@S(182, "normal", "gold")
def _():
    return Map(28, note="A big chest of nine: it takes a while to empty.").goldbar(3, 3, big=True)


@S(183, "normal", "gold")
def _():
    return Map(27, note="Gold in the middle of a slate floor.").goldbar(3, 5).slate(rows(2, 3) & rect(1, 2, 7, 3))


@S(184, "normal", "torch")
def _():
    return Map(27, note="Break the three stones and light the torches.") \
        .torch(pts((1, 4), (7, 4))).blocker(pts((4, 2), (2, 6), (6, 6))).mission("DisBlockCount", 0, 3)


@S(185, "normal", "special")
def _():
    return Map(25, note="A clock bomb with a bomb ready beside it.").clock(3, 1).special(pts((5, 2)), "yellow", "b").slate(rows(6, 7) & rect(2, 6, 6, 7))


@S(186, "normal", "countdown")
def _():
    return Map(25, note="Letters and blocks on short fuses.").letter(pts((2, 3), (6, 3))).countdown(pts((4, 3), (4, 6)), 18)


@S(187, "normal", "conveyor")
def _():
    return Map(27, note="A belt carries the compasses round.").belt(1, 1, 7, 4).compass(pts((1, 1), (7, 4), (4, 1)))


@S(188, "normal", "marble")
def _():
    return Map(27, note="Marbles beside a box of gold.").marble(pts((2, 6), (6, 6))).goldbar(3, 2)


@S(189, "hard", "gold")
def _():
    return Map(23, note="Gold and jewels: shine the whole floor round the box.").hole(corners(2)).goldbar(3, 3).jewel(pts((0, 4), (8, 4), (4, 8)))


@S(190, "hard", "gold")
def _():
    return Map(24, note="End of the nineteenth episode: four boxes of gold across the harbour, one of them big.") \
        .goldbar(0, 2).goldbar(4, 5, big=True).goldbar(7, 2).goldbar(2, 6)


@S(191, "easy", "letter")
def _():
    return Map(30, note="A bundle of letters in the middle.").letter(pts((3, 4), (5, 4), (4, 3)))


@S(192, "normal", "bubbleblock")
def _():
    return Map(27, note="Bubble blocks under ice.").bubbleblock(pts((2, 3), (6, 3))).ice(pts((2, 3), (6, 3), (4, 6))).mission("Bubble", 0, 6)


@S(193, "normal", "inkcan")
def _():
    return Map(27, note="Ink pots beside the torches.").inkcan(pts((4, 4))).torch(pts((2, 2), (6, 2), (2, 6), (6, 6)))


@S(194, "normal", "wind")
def _():
    return Map(26, note="The wind blows left past a box of gold.").fall("left").goldbar(6, 3)


@S(195, "normal", "crayon")
def _():
    return Map(27, colours=["red", "yellow", "green", "blue", "purple"], note="Red crayons and gold.").crayon(0, 6, "red").goldbar(6, 2)


@S(196, "normal", "scroll")
def _():
    return Map(27, note="Scrolls and torches in the old hall.").scroll(2, 1, 5).scroll(6, 1, 5).torch(pts((4, 7)))


@S(197, "normal", "artifact")
def _():
    return Map(28, note="A relic falls through ice to the exits.").artifact(pts((4, 0))).goal(rows(8) & rect(3, 8, 5, 8)).ice(rows(4) & rect(2, 4, 6, 4)) \
        .mission("Artifact", 0, 1)


@S(198, "normal", "movebox")
def _():
    return Map(18, note="Gold, with boxes of moves to help you reach it.").goldbar(3, 5).movebox(pts((1, 2), (7, 2)))


@S(199, "normal", "web")
def _():
    return Map(26, note="Webs and moss round the torches.").web(pts((1, 8), (7, 8))).virus(pts((4, 8))).torch(pts((4, 3)))


@S(200, "hard", "torch")
def _():
    a = narrow(Map(11, note="End of the second chapter, first of three narrow maps: torches and letters.")).letter(pts((3, 2))).torch(pts((4, 6)))
    b = narrow(Map(10, note="Second of three: letters and torches.")).letter(pts((2, 5))).torch(pts((5, 2)))
    c = narrow(Map(10, note="Third of three: the last letter, the last torch.")).letter(pts((4, 4))).torch(pts((2, 2)))
    return [a, b, c]
