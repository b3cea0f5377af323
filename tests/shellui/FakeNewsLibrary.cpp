// A stand-in for the outside news library: keeps what the program handed it and answers the
// show call as the test told it to.
#include <cstdint>
#include <string>

namespace {
int gAnswer = 0;
int gFreed = 0;
std::u16string gHomeDir;
std::u16string gLastCall;
} // namespace

extern "C" {
__attribute__((visibility("default"))) int ShowInfoMessagesW(const char16_t *aTitle, const char16_t *aFile, int aMax,
                                                              std::uintptr_t, unsigned)
{
    gLastCall = gHomeDir + u"|" + aTitle + u"|" + aFile + u"|" + static_cast<char16_t>(u'0' + aMax % 10);
    return gAnswer;
}
__attribute__((visibility("default"))) void FreeInfoMessages() { ++gFreed; }
__attribute__((visibility("default"))) void SetInfoViewerApplication(std::uintptr_t) {}
__attribute__((visibility("default"))) void SetHomeDirW(const char16_t *aFolder) { gHomeDir = aFolder; }

// For the test only.
__attribute__((visibility("default"))) void FakeSetAnswer(int aAnswer) { gAnswer = aAnswer; }
__attribute__((visibility("default"))) const char16_t *FakeLastCall() { return gLastCall.c_str(); }
__attribute__((visibility("default"))) int FakeFreed() { return gFreed; }
}
