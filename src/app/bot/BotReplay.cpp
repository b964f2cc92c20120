/*
 * Turns a bot run into line-based text and back, through a file if wanted. Text and Parse are the
 * two halves of one format, so a change to a line's layout has to be made in both. Parse wants the
 * header as the first non-blank line, picks the handling of each later line by its first word and
 * stops at the first fault. Write and Read add the file access in binary mode, which keeps line
 * ends as they are, and put the path in front of the error.
 */
#include "app/bot/BotReplay.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {
namespace {
constexpr const char* kHeader = "tq-replay 1";

// Sixteen digits and the terminator fill the 17 bytes. The zero padding matters, since Parse takes
// only hashes of exactly 16 characters: 255 becomes 00000000000000ff.
std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// from_chars succeeds on a leading number and stops at the first other character, so the test of
// ptr against the end is what refuses "12x". An overflowing number comes back as an error code.
template <typename T>
bool Number(std::string_view text, T& value, int base = 10) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// Compares with DirName's own output, so whatever Text writes for the four directions reads back;
// "None" is refused.
bool ParseDir(const std::string& name, Direction& dir) {
    for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down})
        if (name == DirName(d)) {
            dir = d;
            return true;
        }
    return false;
}
}  // namespace

std::string BotReplay::Text() const {
    std::string out = std::string(kHeader) + "\n";
    out += "stage " + std::to_string(stage) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "policy " + policy + "\n";
    out += "frame-rate 60\n";
    for (const Move& m : moves) {
        std::string picture = m.picture;
        // The picture ends in a newline, which would become a stray '/'. The inner ones turn into
        // '/' so that a move stays on one line; Parse undoes both steps.
        if (!picture.empty() && picture.back() == '\n') picture.pop_back();
        for (char& c : picture)
            if (c == '\n') c = '/';
        out += "move " + std::to_string(m.frame) + " " + std::to_string(m.swap.idx % 9) + "," +
               std::to_string(m.swap.idx / 9) + " " + DirName(m.swap.dir) + " " + Hex(m.hash) + " " +
               picture + "\n";
    }
    // An unfinished run gets no end line; Parse accepts that and leaves end empty.
    if (!end.empty()) out += "end " + end + " " + std::to_string(endFrame) + "\n";
    return out;
}

bool BotReplay::Write(const std::string& path, std::string& error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << Text();
    if (!f) {
        error = "replay " + path + ": cannot write";
        return false;
    }
    return true;
}

bool BotReplay::Parse(const std::string& text, BotReplay& out, std::string& error) {
    // Starts from a blank run so nothing carries over from earlier use. After a failure out may
    // hold what was read before the fault.
    out = BotReplay{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    bool header = false, ended = false;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF file, and with it the header would not
        // compare equal.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!header) {
            if (line != kHeader) return fail("not a replay (no \"" + std::string(kHeader) + "\" first)");
            header = true;
            continue;
        }
        if (ended) return fail("nothing may follow the end line");
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "stage" || key == "seed" || key == "frame-rate") {
            std::string v;
            words >> v;
            uint64_t n = 0;
            // n is unsigned, so a minus sign is refused here, and a seed may use all 64 bits.
            if (!Number(v, n)) return fail(key + " takes a whole number, not '" + v + "'");
            if (key == "stage") {
                if (n < 1 || n > 100000) return fail("no stage " + v);
                out.stage = static_cast<int>(n);
            } else if (key == "seed") {
                out.seed = n;
            } else if (n != 60) {
                return fail("played at " + v + " frames a second; only 60 plays back");
            }
        } else if (key == "policy") {
            words >> out.policy;
        } else if (key == "move") {
            std::string frame, cell, dir, hash, picture;
            words >> frame >> cell >> dir >> hash;
            // The picture contains spaces, so the rest of the line is taken whole; >> would stop
            // after its first cell.
            std::getline(words, picture);
            Move m;
            const size_t comma = cell.find(',');
            int x = -1, y = -1;
            if (!Number(frame, m.frame) || m.frame < 0) return fail("bad frame '" + frame + "'");
            if (comma == std::string::npos || !Number(std::string_view(cell).substr(0, comma), x) ||
                !Number(std::string_view(cell).substr(comma + 1), y) || x < 0 || x > 8 || y < 0 || y > 8)
                return fail("bad cell '" + cell + "'");
            if (!ParseDir(dir, m.swap.dir)) return fail("bad direction '" + dir + "'");
            if (hash.size() != 16 || !Number(hash, m.hash, 16)) return fail("bad hash '" + hash + "'");
            // Strictly growing: a second move on frame 120 is refused as well as one on 119.
            if (!out.moves.empty() && m.frame <= out.moves.back().frame) return fail("frames must grow");
            // The inverse of the x and y that Text writes: "4,5" becomes 49.
            m.swap.idx = x + 9 * y;
            // Removes the separating space that getline kept in front of the picture.
            if (!picture.empty() && picture.front() == ' ') picture.erase(0, 1);
            for (char& c : picture)
                if (c == '/') c = '\n';
            // Gives back the final newline that Text dropped, so the string equals what
            // BotBoard::Picture made.
            if (!picture.empty()) picture += '\n';
            m.picture = std::move(picture);
            out.moves.push_back(std::move(m));
        } else if (key == "end") {
            std::string frame;
            words >> out.end >> frame;
            if (out.end != "won" && out.end != "lost" && out.end != "failed")
                return fail("the end is won, lost or failed, not '" + out.end + "'");
            if (!Number(frame, out.endFrame)) return fail("bad frame '" + frame + "'");
            ended = true;
        } else {
            return fail("unknown line '" + key + "'");
        }
    }
    if (!header) {
        error = "empty: not a replay";
        return false;
    }
    // Zero can only mean that no stage line was seen, as a stage below 1 is refused above.
    if (out.stage == 0) {
        error = "no stage line";
        return false;
    }
    return true;
}

bool BotReplay::Read(const std::string& path, BotReplay& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "replay " + path + ": cannot read";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (!Parse(ss.str(), out, error)) {
        error = "replay " + path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace app
