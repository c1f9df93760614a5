/*
 * Exercises the Microsoft-style secure C runtime calls: formatted scanning with buffer sizes,
 * opening files with an error code, and aligned allocation. The scan tests write their input to a
 * temporary stream owned by the fixture and read it back with fscanf_s. They check the return
 * value, what was stored and where the stream stands afterwards. Error tests set errno to 0 before
 * a call when they read it later, so an earlier failure cannot satisfy them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A stream holding contents, read through fscanf_s.
class ScanTest : public testing::Test {
protected:
    // The fixture holds one stream at a time, so each call closes the previous one and the pointer
    // returned earlier must no longer be used. Rewinding moves the position from the end of the
    // written text back to its start.
    std::FILE* streamOf(const std::string& contents) {
        if (stream) std::fclose(stream);
        stream = std::tmpfile();
        std::fputs(contents.c_str(), stream);
        std::rewind(stream);
        return stream;
    }
    ~ScanTest() override {
        if (stream) std::fclose(stream);
    }

    // Null until streamOf runs, which is why both places that close it check first.
    std::FILE* stream = nullptr;
};

}  // namespace

TEST_F(ScanTest, StringsTakeTheirBufferSizeAndRejectWhatDoesNotFit) {
    // The capacity counts the terminator: seven77 needs 8 characters and fits, eight888 needs 9
    // and does not. A word that does not fit stores an empty string and is still consumed, so the
    // following read finds next. When the input ends before any word, the result is EOF and the
    // buffer keeps its old text.
    const struct {
        const char* input;
        unsigned capacity;
        int result;
        const char* stored;
        const char* next;  // the word that follows, read into a large buffer
    } cases[] = {
        {"word next", 8, 1, "word", "next"},
        {"  seven77 next", 8, 1, "seven77", "next"},
        {"eight888 next", 8, 0, "", "next"},
        {"averyveryverylongword next", 8, 0, "", "next"},
        {"x next", 1, 0, "", "next"},
        {"", 8, EOF, "unset", nullptr},
        {"   \n\t ", 8, EOF, "unset", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        char buffer[8] = "unset";
        std::FILE* file = streamOf(c.input);
        EXPECT_EQ(fscanf_s(file, "%s", buffer, c.capacity), c.result);
        EXPECT_STREQ(buffer, c.stored);
        if (!c.next) continue;
        char next[32] = {};
        // The size is cast because the variadic call expects an unsigned int, while sizeof yields
        // a size_t that may be wider.
        EXPECT_EQ(fscanf_s(file, "%s", next, unsigned(sizeof(next))), 1);
        EXPECT_STREQ(next, c.next);
    }
}

TEST_F(ScanTest, CountsStopAtTheFirstFailedConversion) {
    const char* faceFormat = "%d/%d/%d %d/%d/%d %d/%d/%d\n";
    // Scanning stops at the first mismatch: in 1//3 the second number meets a slash, and in 1 2 3
    // the slash of the format meets a space, so both return 1. Running out of input after six
    // numbers returns 6; EOF is reserved for input that ends before the first conversion.
    const struct {
        const char* input;
        int result;
        int lastValue;  // the last number stored
    } cases[] = {
        {"1/2/3 4/5/6 7/8/9\nnext", 9, 9},
        {"1/2/3 4/5/6 7/8/9 10/11/12", 9, 9},
        {"1//3 4//6 7//9", 1, 1},
        {"1 2 3", 1, 1},
        {"1/2/3 4/5/6", 6, 6},
        {"-1/+2/3 4/5/6 7/8/0", 9, 0},
        {"f 1/2/3", 0, -100},
        {"", EOF, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        int v[9];
        std::fill(std::begin(v), std::end(v), -100);
        EXPECT_EQ(fscanf_s(streamOf(c.input), faceFormat, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                           &v[8]),
                  c.result);
        // EOF is negative and cannot serve as an index, so it counts as zero stored numbers. With
        // a result of 6, v[5] holds the last number and v[6] must still be -100.
        const int stored = c.result > 0 ? c.result : 0;
        EXPECT_EQ(stored > 0 ? v[stored - 1] : -100, c.lastValue);
        if (stored < 9) {
            EXPECT_EQ(v[stored], -100);
        }
    }
}

TEST_F(ScanTest, TrailingNewlineDirectiveSkipsAllWhitespace) {
    std::FILE* file = streamOf("1.5 -2 3e2 \n\n  \t vt");
    float x = 0, y = 0, z = 0;
    // The newline in the format matches any run of whitespace, including blank lines, so the next
    // character left in the stream is the v.
    EXPECT_EQ(fscanf_s(file, "%f %f %f\n", &x, &y, &z), 3);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -2.0f);
    EXPECT_EQ(z, 300.0f);
    EXPECT_EQ(std::fgetc(file), 'v');
}

TEST_F(ScanTest, CharactersScansetsSuppressionAndCounts) {
    std::FILE* file = streamOf("skipped ab 12345xyz rest");
    char pair[2] = {};
    char digits[4] = "?";
    char letters[8] = {};
    int consumed = -1;
    // The suppressed word is not counted and takes no argument, and the digits fail to fit, so
    // only the pair counts. The failed scanset still consumes 12345, which leaves the stream at
    // xyz for the next call.
    EXPECT_EQ(fscanf_s(file, "%*s %2c %[0-9]", pair, 2u, digits, unsigned(sizeof(digits))), 1);
    // %2c writes no terminator, so the length has to be given explicitly.
    EXPECT_EQ(std::string(pair, 2), "ab");
    EXPECT_STREQ(digits, "");  // five digits do not fit in four characters
    EXPECT_EQ(fscanf_s(file, "%[a-z]%n", letters, unsigned(sizeof(letters)), &consumed), 1);
    EXPECT_STREQ(letters, "xyz");
    // %n reports the characters read by this call alone and does not add to the returned count.
    EXPECT_EQ(consumed, 3);

    char one = 0;
    EXPECT_EQ(fscanf_s(streamOf("q"), "%c", &one, 0u), 0);
    EXPECT_EQ(fscanf_s(streamOf("q"), "%c", &one, 1u), 1);
    EXPECT_EQ(one, 'q');
}

TEST_F(ScanTest, WideStringsCountTheirCapacityInCharacters) {
    wchar_t word[4] = L"";
    // Four wide characters hold abc and its terminator; passing sizeof(word) would overstate the
    // room.
    EXPECT_EQ(fscanf_s(streamOf("abc"), "%ls", word, 4u), 1);
    EXPECT_STREQ(word, L"abc");
    EXPECT_EQ(fscanf_s(streamOf("abcd"), "%ls", word, 4u), 0);
    EXPECT_STREQ(word, L"");
}

TEST_F(ScanTest, InvalidArgumentsFailWithEinval) {
    int value = 0;
    errno = 0;
    EXPECT_EQ(fscanf_s(nullptr, "%d", &value), EOF);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(fscanf_s(streamOf("1"), nullptr), EOF);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(fscanf_s(streamOf("1"), "%y", &value), EOF);
    EXPECT_EQ(errno, EINVAL);
}

TEST(FopenS, OpensOrReportsWhy) {
    // Starts as a non-null dummy that is never dereferenced, so finding nullptr afterwards proves
    // that fopen_s cleared it on failure.
    std::FILE* file = reinterpret_cast<std::FILE*>(&file);
    EXPECT_EQ(fopen_s(&file, (testing::TempDir() + "no/such/file").c_str(), "r"), ENOENT);
    EXPECT_EQ(file, nullptr);

    file = reinterpret_cast<std::FILE*>(&file);
    EXPECT_EQ(fopen_s(&file, nullptr, "r"), EINVAL);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(fopen_s(nullptr, "x", "r"), EINVAL);

    const std::string path = testing::TempDir() + "fopen_s_test.txt";
    ASSERT_EQ(fopen_s(&file, path.c_str(), "w"), 0);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST(AlignedMalloc, AlignsToAnyPowerOfTwoAndRejectsOthers) {
    for (std::size_t alignment : {1, 2, 4, 16, 64, 4096}) {
        SCOPED_TRACE(alignment);
        void* block = _aligned_malloc(100, alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u);
        // Writes the full requested size, since aligning the start must not reduce the usable
        // bytes. The block must go back through _aligned_free, not free.
        std::memset(block, 0xab, 100);
        _aligned_free(block);
    }
    // None of these is a power of two; 24 shows that being a multiple of 8 is not enough.
    for (std::size_t alignment : {0, 3, 24}) {
        errno = 0;
        EXPECT_EQ(_aligned_malloc(16, alignment), nullptr) << alignment;
        EXPECT_EQ(errno, EINVAL);
    }
    // Freeing a null pointer is allowed and does nothing.
    _aligned_free(nullptr);
}
