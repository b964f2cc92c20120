// One owner per field: the fields of a share of the game manager (a state class GameManager derives
// from, declared in game/<folder>/<Share>.h) are written only by the code of that share's folder; every
// other file calls an operation of the share. A scan of the sources under src/ finds the writes: an
// assignment, an increment or a container's change (push_back, clear, ...) of a share's field, or of a
// part of it, reached through the manager (Hub(), GameManager::Instance(), the registered manager, or a
// variable declared as a pointer or reference to the manager or a share), and in the manager's own
// methods also without a receiver. What a field points to is not the field: gm->mFieldUI->x = 1 writes
// the screen, not the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// --- Source text ------------------------------------------------------------------------------------------

// Comments, string and character literals blanked; line breaks kept, so positions keep their lines.
std::string Blank(std::string_view s) {
    // Walks the text once, with i at the next unread character. Each branch has to consume a whole
    // comment or literal, or its contents would be scanned as code; Tokens counts the line breaks
    // left in the result to number its tokens.
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    auto keepLines = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < s.size(); ++k) out += s[k] == '\n' ? '\n' : ' ';
    };
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            // Stops at the line break and not past it, so the next pass copies the break and the
            // line count holds.
            const size_t end = s.find('\n', i);
            i = end == std::string_view::npos ? s.size() : end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            const size_t to = end == std::string_view::npos ? s.size() : end + 2;
            keepLines(i, to);
            i = to;
        } else if (s[i] == 'R' && s.compare(i, 2, "R\"") == 0 &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
            // A raw string has no escapes and ends at its own delimiter, so it needs a branch
            // ahead of the plain quotes. The test on the preceding character keeps an identifier
            // that ends in R from starting one.
            const size_t open = s.find('(', i);
            // The closing mark is built from the text between the opening quote and the
            // parenthesis: R"x( gives )x", and a plain R"( gives )".
            const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
            const size_t end = s.find(close, open);
            const size_t to = end == std::string_view::npos ? s.size() : end + close.size();
            // Two quotes take the place of the first two characters, and the rest turns into
            // spaces and line breaks, so the tokens after a raw string of several lines keep their
            // line numbers.
            out += "\"\"";
            keepLines(i + 2, to);
            i = to;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            // A backslash skips two characters, so an escaped quote does not end the literal.
            size_t j = i + 1;
            while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            // The pair of quotes stays as an empty literal: Log("gm->miStageNo = 1") becomes
            // Log(""), which holds no write.
            out += quote;
            out += quote;
            i = j + 1;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// A word, a number or an operator, with its line counted from 1. Ident() looks at the first
// character alone, so keywords such as const pass it too, while numbers do not.
struct Token {
    std::string text;
    int line;
    bool Is(std::string_view t) const { return text == t; }
    bool Ident() const {
        return !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_');
    }
};

// Expects text that has been through Blank. Without that, words inside comments and strings would
// come out as tokens and could look like writes.
std::vector<Token> Tokens(std::string_view blanked) {
    static const char* const kOps[] = {"<<=", ">>=", "->", "::", "++", "--", "+=", "-=", "*=", "/=", "%=",
                                       "|=",  "&=",  "^=", "==", "!=", "<=", ">=", "&&", "||", "<<", ">>"};
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    while (i < blanked.size()) {
        const char c = blanked[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < blanked.size() &&
                   (std::isalnum(static_cast<unsigned char>(blanked[j])) || blanked[j] == '_'))
                ++j;
            out.push_back({std::string(blanked.substr(i, j - i)), line});
            i = j;
        } else {
            std::string op(1, c);
            // Takes the longest operator that fits, whatever the order of the table. This matters
            // to the callers: == must not arrive as two = tokens, or a comparison would count as
            // an assignment, and -> must stay distinct from a dot. The >> that closes nested
            // templates also arrives as one token, which FieldsOf allows for.
            for (const char* k : kOps)
                if (blanked.compare(i, std::char_traits<char>::length(k), k) == 0 &&
                    op.size() < std::strlen(k))
                    op = k;
            out.push_back({op, line});
            i += op.size();
        }
    }
    return out;
}

// --- The shares and their fields
// ----------------------------------------------------------------------------

struct Share {
    // The class name of a share and the folder under game/ whose code may write its fields, such
    // as BoardState and board.
    std::string name, folder;
    bool operator==(const Share&) const = default;
};

// The bases of GameManager that the manager's header includes as game/<folder>/<Base>.h.
std::vector<Share> SharesOf(std::string_view managerHeader) {
    // Class name to folder, read from the raw lines because Blank would empty the quoted paths.
    // The class head below is read from blanked tokens, so a base named in a comment does not
    // count.
    std::map<std::string, std::string> folders;
    std::istringstream in{std::string(managerHeader)};
    for (std::string line; std::getline(in, line);) {
        const std::string prefix = "#include \"game/";
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t slash = line.find('/', prefix.size());
        const size_t dot = line.find(".h\"", slash);
        if (slash == std::string::npos || dot == std::string::npos) continue;
        // For #include "game/board/BoardState.h" this stores BoardState -> board. A path with a
        // further folder gives a key with a slash in it, which no token can equal.
        folders[line.substr(slash + 1, dot - slash - 1)] = line.substr(prefix.size(), slash - prefix.size());
    }
    const std::vector<Token> t = Tokens(Blank(managerHeader));
    std::vector<Share> out;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].Is("class") || !t[i + 1].Is("GameManager")) continue;
        // Reads the class head up to its brace; a forward declaration ends at once at its
        // semicolon. A base counts when the word after public has an entry in folders, so
        // engine::Component drops out (its word is engine), and so does a header that is included
        // without being a base. The result keeps the order of the bases.
        for (size_t j = i + 2; j < t.size() && !t[j].Is("{") && !t[j].Is(";"); ++j)
            if (t[j].Is("public") && j + 1 < t.size() && folders.count(t[j + 1].text))
                out.push_back({t[j + 1].text, folders[t[j + 1].text]});
    }
    return out;
}

// The data members declared in the body of class `name` (every access; functions, types, aliases and
// constants left out).
std::set<std::string> FieldsOf(std::string_view header, const std::string& name) {
    const std::vector<Token> t = Tokens(Blank(header));
    // The value t.size() means that no body has been found yet. The search passes over forward
    // declarations, and a class without a body gives an empty set.
    size_t open = t.size();
    for (size_t i = 0; i + 1 < t.size() && open == t.size(); ++i) {
        if (!t[i].Is("class") || !t[i + 1].Is(name)) continue;
        size_t j = i + 2;
        while (j < t.size() && !t[j].Is("{") && !t[j].Is(";")) ++j;
        if (j < t.size() && t[j].Is("{")) open = j;
    }
    std::set<std::string> fields;
    if (open == t.size()) return fields;
    // Takes the tokens of one member statement, without anything that stood inside braces, and
    // adds the names it declares. The parameter is a copy because the labels are cut off its
    // front.
    auto take = [&fields](std::vector<Token> st) {
        // An access label ends in a colon, not a semicolon, so it sits in front of the statement
        // after it. The loop also copes with several labels in a row.
        while (st.size() >= 2 && (st[0].Is("public") || st[0].Is("private") || st[0].Is("protected")) &&
               st[1].Is(":"))
            st.erase(st.begin(), st.begin() + 2);
        if (st.empty()) return;
        static const std::set<std::string> kSkip = {"using", "friend", "typedef",  "enum",          "struct",
                                                    "class", "union",  "template", "static_assert", "~"};
        if (kSkip.count(st[0].text)) return;
        if (st.size() >= 2 && st[0].Is("static") && st[1].Is("constexpr")) return;
        // A function has a parameter list before any initialiser.
        for (const Token& k : st) {
            // Stops at the first = because an initialiser may hold a call: int x = f(1) is a field
            // although it has a parenthesis.
            if (k.Is("=")) break;
            if (k.Is("(") || k.Is("operator")) return;
        }
        // Declarators at the top level, split at commas.
        int depth = 0;
        // The first declarator comes with its type, so its name is the last top-level identifier
        // before = or the comma. The later ones are bare names. In std::vector<std::pair<int,
        // int>> mList, mOther the comma inside the template lies at depth 2 and is skipped, >>
        // brings the depth back to 0, mList is stored at the top-level comma and mOther when it is
        // reached.
        bool first = true, named = false;
        std::string last;
        auto close = [&] {
            if (first && !last.empty()) fields.insert(last);
            // Cleared even when there was no name to store. In int a{1}, b{2}; the brace after 1
            // already ended a statement, so the next one is just a comma and b; the comma leads
            // here with last empty, and b is then taken as a later declarator.
            first = false;
            named = false;
            last.clear();
        };
        for (const Token& k : st) {
            if (k.Is("<") || k.Is("(") || k.Is("[") || k.Is("{")) ++depth;
            if (k.Is(">") || k.Is(")") || k.Is("]") || k.Is("}")) --depth;
            if (k.Is(">>")) depth -= 2;
            if (depth != 0) continue;
            if (k.Is(",")) {
                close();
                continue;
            }
            if (k.Is("=") || k.Is("[")) named = true;  // the name came before
            // After the = identifiers belong to the initialiser; without this check int a = kFirst
            // would give kFirst as the field.
            if (named || !k.Ident()) continue;
            if (first)
                last = k.text;
            else if (last.empty())
                fields.insert(last = k.text);
        }
        close();
    };
    // Depth 1 is the class body itself. The loop ends when the brace that closes the class brings
    // it to 0.
    int depth = 1;
    std::vector<Token> st;
    for (size_t i = open + 1; i < t.size() && depth > 0; ++i) {
        const Token& k = t[i];
        if (k.Is("{")) {
            ++depth;
            continue;
        }
        if (k.Is("}")) {
            if (--depth == 1) {  // a body or a brace initialiser ends the statement
                // StageData mData{}; is taken here as StageData mData, and the semicolon after it
                // finds an empty statement. An inline method arrives as its head, whose
                // parenthesis makes take() drop it.
                take(st);
                st.clear();
            }
            continue;
        }
        // Skips what lies deeper, so locals of inline bodies and members of nested types do not
        // become fields of the share.
        if (depth != 1) continue;
        if (k.Is(";")) {
            take(st);
            st.clear();
        } else {
            st.push_back(k);
        }
    }
    return fields;
}

// --- The writes ----------------------------------------------------------------------------------------

struct Write {
    // One write found: the path relative to src/, the line of the field's token, and the field
    // with a share that declares it.
    std::string file;
    int line;
    std::string share, field;
    bool operator==(const Write&) const = default;
};

// What the scan needs to know about the shares. Each share named in the second map must also have
// an entry in the first, since ForeignWrites looks the folder up with at(), which throws when it
// is missing. A field name declared by several shares lists them all.
struct Owners {
    std::map<std::string, std::string> folderOf;             // share -> folder
    std::map<std::string, std::vector<std::string>> shares;  // field -> the shares declaring it
};

bool IsAssignment(const Token& k) {
    // ++ and -- are not in this set; ForeignWrites tests them itself, as they can also stand
    // before the expression.
    static const std::set<std::string> kOps = {
        "=", "+=", "-=", "*=", "/=", "%=", "|=", "&=", "^=", "<<=", ">>="};
    return kOps.count(k.text) != 0;
}

bool IsMutator(const std::string& method) {
    // Matched by name alone, since the scan knows no types. A call to a method that is not listed
    // here counts as a read, so a new kind of change to a field has to be added to this set.
    static const std::set<std::string> kMethods = {"push_back", "emplace_back", "emplace",  "insert",
                                                   "erase",     "clear",        "pop_back", "resize",
                                                   "assign",    "swap",         "Reset",    "reset"};
    return kMethods.count(method) != 0;
}

// The end of the expression for the manager starting at t[i] (one past it), or i when there is none
// there.
size_t HubEnd(const std::vector<Token>& t, size_t i, const std::set<std::string>& hubVars, bool inManager) {
    // Looks ahead without running past the end of the tokens.
    auto at = [&](size_t k, std::string_view s) { return k < t.size() && t[k].Is(s); };
    if (at(i, "Hub") && at(i + 1, "(") && at(i + 2, ")")) return i + 3;
    if (at(i, "GameManager") && at(i + 1, "::") && at(i + 2, "Instance") && at(i + 3, "(") && at(i + 4, ")"))
        return i + 5;
    if (at(i, "Registered") && at(i + 1, "<") && at(i + 2, "GameManager") && at(i + 3, ">") &&
        at(i + 4, "::") && at(i + 5, "Get") && at(i + 6, "(") && at(i + 7, ")"))
        return i + 8;
    // A name that follows a dot or an arrow is a member of some other object, not the variable, so
    // other->gm does not count as the manager.
    if (i < t.size() && hubVars.count(t[i].text) && !(i > 0 && (at(i - 1, ".") || at(i - 1, "->"))))
        return i + 1;
    if (inManager && at(i, "this")) return i + 1;
    return i;
}

// The writes in one file (its path under src/, "game/<folder>/...") of fields of shares of other folders.
std::vector<Write> ForeignWrites(const std::string& file, std::string_view text, const Owners& owners) {
    // The folder whose shares this file may write: game/board/A.cpp gives board. For a path such
    // as app/A.cpp it stays empty and equals no share's folder, so a write to any share's field is
    // foreign there.
    std::string folder;
    if (file.rfind("game/", 0) == 0) {
        const size_t slash = file.find('/', 5);
        if (slash != std::string::npos) folder = file.substr(5, slash - 5);
    }
    const std::vector<Token> t = Tokens(Blank(text));
    auto at = [&](size_t k, std::string_view s) { return k < t.size() && t[k].Is(s); };
    // Variables of the manager or of a share: "GameManager* gm", "const BoardState& hub", "auto* g =
    // GameManager::Instance()".
    std::set<std::string> hubVars;
    // A share's own type counts as well as the manager's, since a pointer or reference to the base
    // reaches the same fields.
    std::set<std::string> types = {"GameManager"};
    for (const auto& [share, f] : owners.folderOf) types.insert(share);
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        // Adds gm for GameManager* gm, const BoardState& gm and GameManager* const gm. Names are
        // collected for the whole file, not per scope. A Site* gm adds nothing, as Site is not
        // among the types.
        if (types.count(t[i].text) && !at(i + 1, "::") && (at(i + 1, "*") || at(i + 1, "&"))) {
            size_t j = i + 2;
            if (at(j, "const")) ++j;
            if (j < t.size() && t[j].Ident()) hubVars.insert(t[j].text);
        }
        if (t[i].Is("auto")) {
            size_t j = i + 1;
            if (at(j, "*") || at(j, "&")) ++j;
            if (j + 1 < t.size() && t[j].Ident() && at(j + 1, "=")) {
                size_t k = j + 2;
                if (at(k, "&")) ++k;
                if (at(k, "engine") && at(k + 1, "::")) k += 2;
                // The empty set and false leave just the three call forms of HubEnd, so an auto
                // variable counts when its initialiser begins with one of them, after an optional
                // & and engine::.
                if (HubEnd(t, k, {}, false) != k) hubVars.insert(t[j].text);
            }
        }
    }
    // The bodies of the manager's own methods, where a share's field needs no receiver.
    std::vector<std::pair<size_t, size_t>> managerBodies;
    for (size_t i = 0; i + 3 < t.size(); ++i) {
        // Looks for GameManager::Name( followed by a body. The steps below skip the balanced
        // parameter list and go on to the first brace or semicolon; a semicolon first, as in
        // GameManager::Instance()->mHidden = true;, means there is no body.
        if (!t[i].Is("GameManager") || !at(i + 1, "::") || !t[i + 2].Ident() || !at(i + 3, "(")) continue;
        if (i > 0 && at(i - 1, "::")) continue;
        int depth = 0;
        size_t j = i + 3;
        for (; j < t.size(); ++j) {
            if (t[j].Is("(")) ++depth;
            if (t[j].Is(")") && --depth == 0) break;
        }
        while (j < t.size() && !t[j].Is("{") && !t[j].Is(";")) ++j;
        if (!at(j, "{")) continue;
        size_t end = j;
        for (depth = 0; end < t.size(); ++end) {
            if (t[end].Is("{")) ++depth;
            if (t[end].Is("}") && --depth == 0) break;
        }
        // Token positions of the opening and the closing brace; inManager() counts what lies
        // strictly between them.
        managerBodies.push_back({j, end});
    }
    auto inManager = [&](size_t k) {
        return std::any_of(managerBodies.begin(), managerBodies.end(),
                           [k](const auto& b) { return k > b.first && k < b.second; });
    };

    std::vector<Write> out;
    // Records a write once for each declaring share that belongs to another folder. Writes from
    // the share's own folder end here without a trace.
    auto note = [&](size_t fieldAt) {
        const auto it = owners.shares.find(t[fieldAt].text);
        if (it == owners.shares.end()) return;
        for (const std::string& share : it->second)
            if (owners.folderOf.at(share) != folder)
                out.push_back({file, t[fieldAt].line, share, t[fieldAt].text});
    };
    for (size_t i = 0; i < t.size(); ++i) {
        // t.size() stands for no field at this token.
        size_t fieldAt = t.size();
        const size_t hubEnd = HubEnd(t, i, hubVars, inManager(i));
        // The field follows the manager expression, or stands bare in a method of the manager. The
        // bare form refuses a name after a dot, an arrow or ::, so in this->mHidden = true the
        // write is found at this and not a second time at mHidden.
        if (hubEnd != i && (at(hubEnd, "->") || at(hubEnd, ".")) && hubEnd + 1 < t.size())
            fieldAt = hubEnd + 1;
        else if (inManager(i) && t[i].Ident() && owners.shares.count(t[i].text) && !at(i - 1, ".") &&
                 !at(i - 1, "->") && !at(i - 1, "::") && !at(i + 1, "("))
            fieldAt = i;
        // Methods of the manager and its other members are not in the map and go no further.
        if (fieldAt == t.size() || !owners.shares.count(t[fieldAt].text)) continue;
        // The part of the field reached: subscripts and members; what it points to is not the field.
        size_t k = fieldAt + 1;
        // Moves k past the subscripts and dotted members after the field: mOther[2].first = 1 ends
        // at the =, a write to mOther. An arrow stops the walk, and as it is no assignment,
        // gm->mField->bShow = true reports nothing, while gm->mField.Reset() ends at a parenthesis
        // with Reset as the last member and is reported.
        std::string lastMember;
        for (;;) {
            if (at(k, "[")) {
                int depth = 0;
                for (; k < t.size(); ++k) {
                    if (t[k].Is("[")) ++depth;
                    if (t[k].Is("]") && --depth == 0) break;
                }
                ++k;
                lastMember.clear();
            } else if (at(k, ".") && k + 1 < t.size() && t[k + 1].Ident()) {
                lastMember = t[k + 1].text;
                k += 2;
            } else {
                break;
            }
        }
        // Looks before i, the start of the whole expression, not before the field: in
        // ++gm->miStageNo the operator stands in front of gm.
        const bool prefix = i > 0 && (at(i - 1, "++") || at(i - 1, "--"));
        const bool assigned = k < t.size() && (IsAssignment(t[k]) || t[k].Is("++") || t[k].Is("--"));
        const bool changed = !lastMember.empty() && IsMutator(lastMember) && at(k, "(");
        if (prefix || assigned || changed) note(fieldAt);
    }
    return out;
}

// A file that cannot be opened reads as empty text, which yields no shares, fields or writes. The
// tests below therefore check that the scan did find files, shares and fields.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kSrc = fs::path(TQ_SOURCE_DIR) / "src";

// Builds the map from the real headers. Each share has to be a class of the same name as its
// header in game/<folder>/; otherwise its fields are missing from the map and writes to them go
// unseen.
Owners ShippedOwners(std::vector<Share>* sharesOut = nullptr) {
    Owners owners;
    const std::vector<Share> shares = SharesOf(Read(kSrc / "game/core/GameManager.h"));
    for (const Share& s : shares) {
        owners.folderOf[s.name] = s.folder;
        for (const std::string& f : FieldsOf(Read(kSrc / "game" / s.folder / (s.name + ".h")), s.name))
            owners.shares[f].push_back(s.name);
    }
    if (sharesOut) *sharesOut = shares;
    return owners;
}

// --- The rule over the game's sources
// ------------------------------------------------------------------------

TEST(FieldOwnership, NoFileWritesAFieldOfAShareOutsideTheSharesFolder) {
    const Owners owners = ShippedOwners();
    std::vector<Write> writes;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        // Relative and with forward slashes on every platform, because ForeignWrites takes the
        // folder from the text after game/.
        const std::string rel = fs::relative(entry.path(), kSrc).generic_string();
        for (Write& w : ForeignWrites(rel, Read(entry.path()), owners)) writes.push_back(std::move(w));
    }
    // Keeps the test from passing on a source folder that is nearly empty.
    EXPECT_GT(files, 100);
    // Collects all the writes into one message, so a single run names each place to change.
    std::string listed;
    for (const Write& w : writes)
        listed += "\n  src/" + w.file + ":" + std::to_string(w.line) + " writes " + w.share + "::" + w.field;
    EXPECT_TRUE(writes.empty()) << "a share's field is written outside its folder; call an operation of the "
                                   "share instead:"
                                << listed;
}

// The scan sees every share with its fields, so the rule above cannot pass by finding nothing.
TEST(FieldOwnership, TheScanFindsEveryShareAndItsFields) {
    std::vector<Share> shares;
    const Owners owners = ShippedOwners(&shares);
    const std::vector<Share> expected = {
        {"CoreState", "core"},   {"ProfileState", "core"},      {"TicketState", "core"},
        {"GamesState", "core"},  {"CloudState", "core"},        {"DataState", "data"},
        {"BoardState", "board"}, {"BlocksState", "blocks"},     {"PopupState", "core"},
        {"RulesState", "rules"}, {"StageScreenState", "ingame"}};
    // Each expected share must be present with its folder; further shares do not fail the test and
    // need no entry here.
    for (const Share& s : expected)
        EXPECT_NE(std::find(shares.begin(), shares.end(), s), shares.end()) << s.name;
    const std::pair<const char*, const char*> fields[] = {
        {"miStageNo", "RulesState"},       {"mGameState", "RulesState"},
        {"miDragMove", "RulesState"},      {"mCellDataDicList", "BoardState"},
        {"RocketPCellList", "BoardState"}, {"bCreateArtifactB", "BoardState"},
        {"iColorBombPang", "BlocksState"}, {"mSceneType", "CoreState"},
        {"StageClearBool", "DataState"},   {"mUIFocusStack", "PopupState"},
        {"mHud", "StageScreenState"},
    };
    for (const auto& [field, share] : fields) {
        // An ASSERT, since at() on the next line would throw for an absent field.
        ASSERT_TRUE(owners.shares.count(field)) << field;
        // Compares the whole list, so the field must belong to this one share and no second share
        // may declare the same name.
        EXPECT_EQ(owners.shares.at(field), std::vector<std::string>{share}) << field;
    }
    // Names that must not come out as fields, to catch a parser that takes too much.
    for (const char* notField :
         {"ResetForStage", "GetCellData", "kOffBoard", "SearchBlockType", "BoardState"})
        EXPECT_FALSE(owners.shares.count(notField)) << notField;
}

// --- The scan itself
// -------------------------------------------------------------------------------------------

TEST(FieldOwnership, TheScanFindsWritesAndOnlyWrites) {
    // Covers the forms FieldsOf has to tell apart: an initialiser, two declarators after a nested
    // template, a template type, a brace initialiser, an inline method, a constant and a private
    // field.
    const std::string header = R"(
        class RulesState : public HubPart<RulesState> {
          public:
            int miStageNo = 0;  // the stage
            std::vector<std::pair<int, int>> mList, mOther;
            engine::Ref<FieldUI> mField;
            StageData mData{};
            void Op() { mHidden = true; }
            static constexpr int kMax = 3;
          private:
            bool mHidden = false;
        };)";
    Owners owners;
    owners.folderOf["RulesState"] = "rules";
    for (const std::string& f : FieldsOf(header, "RulesState")) owners.shares[f].push_back("RulesState");
    // miStageNo, mList, mOther, mField, mData and mHidden; Op and kMax are left out.
    EXPECT_EQ(owners.shares.size(), 6u);

    // Each case gives the path the code pretends to have, the code, and the fields expected in
    // source order. The first two cases share their code and differ only in the folder, which
    // decides whether the write is foreign.
    const struct Case {
        const char* file;
        const char* code;
        std::vector<std::string> written;
    } cases[] = {
        {"game/board/A.cpp", "void f(GameManager* gm) { gm->miStageNo = 3; }", {"miStageNo"}},
        {"game/rules/A.cpp", "void f(GameManager* gm) { gm->miStageNo = 3; }", {}},
        {"app/A.cpp", "void f(GameManager& gm) { gm.miStageNo += 2; }", {"miStageNo"}},
        {"game/board/A.cpp", "bool f(const GameManager& gm) { return gm.miStageNo == 3; }", {}},
        {"game/board/A.cpp",
         "void f(GameManager* gm) { ++gm->miStageNo; gm->miStageNo--; }",
         {"miStageNo", "miStageNo"}},
        {"game/board/A.cpp",
         "void f(GameManager* gm) { gm->mList.push_back({1, 2}); n = gm->mList.size(); }",
         {"mList"}},
        {"game/board/A.cpp", "void f(Site* gm) { gm->miStageNo = 1; }", {}},
        {"game/board/A.cpp",
         "void f(GameManager* gm) { gm->mOther[2].first = 1; gm->mData.miIndex = 4; }",
         {"mOther", "mData"}},
        {"game/board/A.cpp", "void BoardState::F() { Hub().miStageNo = 1; }", {"miStageNo"}},
        {"game/ingame/A.cpp", "void F() { GameManager::Instance()->mHidden = true; }", {"mHidden"}},
        {"game/blocks/A.cpp",
         "void F() { if (auto* g = engine::Registered<GameManager>::Get()) g->miStageNo = 1; }",
         {"miStageNo"}},
        {"game/board/A.cpp",
         "void F(GameManager* gm) {\n// gm->miStageNo = 1;\n/* gm->miStageNo = 2; */ }",
         {}},
        {"game/board/A.cpp", R"(void F() { Log("gm->miStageNo = 1"); })", {}},
        {"game/board/A.cpp",
         "void F(StageData& s, GameManager* gm) { s.miStageNo = 1; other->miStageNo = 2; }",
         {}},
        {"game/board/A.cpp",
         "void F(GameManager* gm) { gm->mField->bShow = true; gm->mField.Reset(); }",
         {"mField"}},
        {"game/core/GameManager.cpp",
         "void GameManager::Init() { miStageNo = 2; this->mHidden = true; }",
         {"miStageNo", "mHidden"}},
        {"game/core/Other.cpp", "void Other::Init() { miStageNo = 2; }", {}},
        {"game/rules/Loop.cpp", "void RulesState::Step() { miStageNo = 2; Hub().miStageNo = 3; }", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> written;
        for (const Write& w : ForeignWrites(c.file, c.code, owners)) {
            written.push_back(w.field);
            EXPECT_EQ(w.share, "RulesState");
            EXPECT_EQ(w.file, c.file);
        }
        // Order and repeats count: ++gm->miStageNo; gm->miStageNo--; must give miStageNo twice.
        EXPECT_EQ(written, c.written) << c.file << ": " << c.code;
    }
}

TEST(FieldOwnership, TheSharesAreTheManagersBasesWithAHeaderOfTheirFolder) {
    // Holds one near miss of each kind: engine::Component is a base without a game/ header, and
    // HubPart.h is a game/ header without a base.
    const std::string manager = R"(#pragma once
#include "engine/Component.h"
#include "game/board/BoardState.h"
#include "game/rules/RulesState.h"
#include "game/core/HubPart.h"
class GameManager final : public engine::Component, public BoardState, public RulesState {
  public:
    static GameManager* Instance();
};)";
    EXPECT_EQ(SharesOf(manager), (std::vector<Share>{{"BoardState", "board"}, {"RulesState", "rules"}}));
}

// Lines are kept across blanked comments and raw strings, so a write is reported on its own line.
TEST(FieldOwnership, AWriteIsReportedOnItsLine) {
    Owners owners;
    owners.folderOf["RulesState"] = "rules";
    owners.shares["miStageNo"] = {"RulesState"};
    const std::string code =
        "/* one\n two */\nauto s = R\"x(\n)x\";\nvoid F(GameManager* gm) {\n    gm->miStageNo = 1;\n}\n";
    EXPECT_EQ(ForeignWrites("game/board/A.cpp", code, owners),
              (std::vector<Write>{{"game/board/A.cpp", 6, "RulesState", "miStageNo"}}));
}

}  // namespace
