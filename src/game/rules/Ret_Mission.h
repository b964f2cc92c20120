#pragma once

// What the check of one mission slot answers: still open, met, or failed (open with no move left).
enum class Ret_Mission : int {
    None = 0,
    Clear = 1,
    Fail = 2,
};
