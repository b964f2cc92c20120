#pragma once

// The direction a match search runs in: X along the rows, Y down the columns.
enum class SearchDir : int {
    X = 0,
    Y = 1,
};
