"""tools/playtest/bands.py: the curve table read from a README, and stages inside or outside their bands."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "playtest"))
import bands  # noqa: E402

README = """# Stages
<!-- curve: written by tools/stagegen/stagegen.py -->

| band | target | greedy win rate | stages |
| --- | --- | --- | --- |
| easy | 0.90 | 0.70-1.00 | 1-3, 7 |
| hard | 0.45 | 0.10-0.80 | 4, 5 |

<!-- end of curve -->
"""


def write(text):
    f = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
    f.write(text)
    f.close()
    return f.name


def rows(results):
    head = "stage,policy,seed,won,moves_used,moves_left,stars,score,frames,wall_s,longest_settle_frames,result,failure\n"
    body = "".join(f"{s},{p},{i},{w},1,0,0,0,0,0,0,{'won' if w else 'lost'},\n" for i, (s, p, w) in enumerate(results))
    return write(head + body)


class Bands(unittest.TestCase):
    def setUp(self):
        self.readme = write(README)

    def test_reads_ranges_and_single_stages(self):
        b = bands.read_bands(self.readme)
        self.assertEqual(sorted(b), [1, 2, 3, 4, 5, 7])
        self.assertEqual(b[7], ("easy", 0.9, 0.7, 1.0))
        self.assertEqual(b[5][0], "hard")

    def test_a_stage_in_two_bands_is_refused(self):
        with self.assertRaises(ValueError):
            bands.read_bands(write(README.replace("| 4, 5 |", "| 3-5 |")))

    def test_inside_passes_and_outside_or_unbanded_fails(self):
        inside = rows([(1, "greedy", 1), (1, "greedy", 1), (1, "greedy", 0), (1, "greedy", 1),
                       (4, "greedy", 1), (4, "greedy", 0), (1, "hint", 0)])
        self.assertEqual(bands.main(["bands", inside, self.readme]), 0)
        # Stage 1 at a half is below easy; stage 5 always won is above hard; stage 6 has no band.
        outside = rows([(1, "greedy", 1), (1, "greedy", 0), (5, "greedy", 1), (5, "greedy", 1),
                        (6, "greedy", 1), (7, "greedy", 1)])
        faults = bands.check(bands.greedy_rates(outside), bands.read_bands(self.readme))
        self.assertEqual([s for s, _ in faults], [1, 5, 6])
        self.assertEqual(bands.main(["bands", outside, self.readme]), 1)


if __name__ == "__main__":
    unittest.main()
