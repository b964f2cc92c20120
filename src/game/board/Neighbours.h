#pragma once

// The eight cells around a cell of a 9 by 9 map, each marked by a test: the outline asks which lie
// inside the board, an ink cell which hold ink, a castella which hold castella too. A neighbour off the
// map is false, and the test is not asked about it.
//   Neighbours n = Neighbours::Around(x, y, [&](int nx, int ny) { return IsInk(nx, ny); });
struct Neighbours {
    bool up = false, down = false, left = false, right = false;
    bool upLeft = false, upRight = false, downLeft = false, downRight = false;

    // The side of a map, in cells.
    static constexpr int kSide = 9;

    // visit(nx, ny) for each neighbour (nx, ny) of (x, y) on the map, in the order of the fields (y grows
    // downwards).
    template <class Visit>
    static void ForEach(int x, int y, Visit&& visit) {
        for (const Step& s : kSteps) {
            const int nx = x + s.dx, ny = y + s.dy;
            if (nx >= 0 && nx < kSide && ny >= 0 && ny < kSide) visit(nx, ny);
        }
    }

    // test(nx, ny) for each neighbour on the map, as ForEach visits them.
    template <class Test>
    static Neighbours Around(int x, int y, Test&& test) {
        Neighbours n;
        bool* marks[] = {&n.up, &n.down, &n.left, &n.right, &n.upLeft, &n.upRight, &n.downLeft, &n.downRight};
        for (int i = 0; i < 8; ++i) {
            const int nx = x + kSteps[i].dx, ny = y + kSteps[i].dy;
            *marks[i] = nx >= 0 && nx < kSide && ny >= 0 && ny < kSide && test(nx, ny);
        }
        return n;
    }

    // Copies the marks into a cell's or block's own eight flags.
    void CopyTo(bool& u, bool& d, bool& l, bool& r, bool& ul, bool& ur, bool& dl, bool& dr) const {
        u = up;
        d = down;
        l = left;
        r = right;
        ul = upLeft;
        ur = upRight;
        dl = downLeft;
        dr = downRight;
    }

  private:
    struct Step {
        int dx, dy;
    };
    static constexpr Step kSteps[8] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
};
