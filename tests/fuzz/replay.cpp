// Runs a fuzz target without libFuzzer: on its corpus, and on cut and corrupted copies of each input.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

constexpr int kMutationsPerInput = 100;

Input Mutated(Input input, std::mt19937& random) {
    if (random() % 3 == 0) input.resize(random() % (input.size() + 16));
    for (auto flips = random() % 8; flips > 0 && !input.empty(); --flips) {
        input[random() % input.size()] = static_cast<uint8_t>(random());
    }
    input.shrink_to_fit();  // so that the sanitizer sees a read past the end
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && argv[1][0] == '-') {
        // Options are libFuzzer's: this program only replays, so they would do nothing.
        std::fprintf(
            stderr,
            "usage: %s [CORPUS]\nReplays the inputs of the folder CORPUS and mutations of them. This build has "
            "no libFuzzer; the sanitize preset builds the form that searches and takes its options.\n",
            argv[0]);
        return 2;
    }
    std::vector<Input> corpus{Input(), Input(64)};
    if (argc > 1 && std::filesystem::is_directory(argv[1])) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
            std::ifstream file(entry.path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    for (const Input& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
        std::mt19937 random(input.size());
        for (int i = 0; i < kMutationsPerInput; ++i) {
            const Input mutated = Mutated(input, random);
            LLVMFuzzerTestOneInput(mutated.data(), mutated.size());
        }
    }
}
