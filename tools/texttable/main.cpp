// texttable --settings SETTINGS.json [--no-header] [--columns N] [--no-ids] SOURCE.tsv OUT
//   checks a UTF-8 TSV text table and writes it enciphered under the key "textTableKey" of the settings.
// texttable --settings SETTINGS.json --decipher TABLE
//   prints the plain text of an enciphered table.
// Faults go to stderr as "file:line: what"; the exit code is 1 when there is any, 2 for bad usage.
#include <filesystem>
#include <iostream>
#include <string>

#include "TextTableSource.h"
#include "platform/Files.h"

namespace {

// Hands back the exit code for bad usage, so that main can return the call itself.
int Usage() {
    std::cerr
        << "usage: texttable --settings SETTINGS.json [--no-header] [--columns N] [--no-ids] SOURCE.tsv OUT\n"
           "       texttable --settings SETTINGS.json --decipher TABLE\n";
    return 2;
}

}  // namespace

// Arguments are sorted out first, then the key is read, since both modes need it; only after that
// do the modes part. A settings fault thus ends either mode with 1.
int main(int argc, char** argv) {
    std::string settings;
    std::string decipher;
    TextTableSource::Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value fails the i + 1 test, falls through to the dash branch
        // below and ends in the usage text.
        if (arg == "--settings" && i + 1 < argc) {
            settings = argv[++i];
        } else if (arg == "--decipher" && i + 1 < argc) {
            decipher = argv[++i];
        } else if (arg == "--no-header") {
            options.mHeader = false;
        } else if (arg == "--no-ids") {
            options.mIds = false;
        } else if (arg == "--columns" && i + 1 < argc) {
            // std::stoul throws when the text does not start with a number or the number is too
            // large; both exceptions derive from std::exception.
            try {
                options.mColumns = std::stoul(argv[++i]);
            } catch (const std::exception&) {
                return Usage();
            }
        } else if (!arg.empty() && arg[0] == '-') {
            // A file whose name starts with a dash has to be given with a path, such as ./-a.tsv.
            return Usage();
        } else {
            files.push_back(arg);
        }
    }
    if (settings.empty()) return Usage();
    std::string key;
    std::string error;
    if (!TextTableSource::ReadKey(settings, key, &error)) {
        std::cerr << error << "\n";
        return 1;
    }

    if (!decipher.empty()) {
        // This mode prints to stdout and takes no further files, so leftover names count as bad
        // usage.
        if (!files.empty()) return Usage();
        auto bytes = platform::Files::ReadPath(decipher);
        if (!bytes) {
            std::cerr << decipher << ": cannot be read\n";
            return 1;
        }
        std::string plain;
        if (!TextTableSource::Decipher(std::vector<uint8_t>(bytes->begin(), bytes->end()), key, plain,
                                       &error)) {
            std::cerr << decipher << ": " << error << "\n";
            return 1;
        }
        std::cout << plain;
        return 0;
    }

    if (files.size() != 2) return Usage();
    // Without a header or a count Build could not judge a single row; stopping here makes it a
    // usage error, code 2, instead of a fault in the source.
    if (!options.mHeader && options.mColumns == 0) return Usage();
    const std::string& source = files[0];
    const std::filesystem::path out = files[1];
    auto text = platform::Files::ReadPath(source);
    if (!text) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    std::string plain;
    const auto faults = TextTableSource::Build(source, *text, options, plain);
    // The whole list is printed before leaving, so an author can mend several lines after one run.
    // Leaving here also keeps a faulty table from replacing the one at OUT.
    for (const auto& f : faults) std::cerr << f << "\n";
    if (!faults.empty()) return 1;
    std::vector<uint8_t> cipher;
    if (!TextTableSource::Encipher(plain, key, cipher, &error)) {
        std::cerr << source << ": " << error << "\n";
        return 1;
    }
    // The view carries its length explicitly, because enciphered bytes may hold zeros that would
    // cut a C string short.
    if (!platform::Files::WriteAtomicPath(
            out, std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()))) {
        std::cerr << out.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
