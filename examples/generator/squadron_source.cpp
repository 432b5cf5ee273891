// The squadron source: squadron.dat written from a text source, one squadron a line.
#include "squadron_source.h"

#include "little_endian_bytes.h"
#include "source_line.h"

namespace tarvik::sample {
namespace {

constexpr std::size_t kNameBytes = 40;

// The two lists of a record are not read by Tarvik; they get a few entries each, varying
// from squadron to squadron, so that a reader has to skip them by their counts.
void AppendLists(LittleEndianBytes& out, std::int32_t id) {
    const std::int32_t aircraftOnStrength = id % 3;
    out.Int32(aircraftOnStrength);
    for (std::int32_t entry = 0; entry < aircraftOnStrength; ++entry) {
        out.Int32(entry).Int32(id).Int32(100 + entry).Int32(-1);
    }
    const std::int32_t pilotsOnRoll = id % 4;
    out.Int32(pilotsOnRoll);
    for (std::int32_t entry = 0; entry < pilotsOnRoll; ++entry) {
        out.Int32(1000 + id * 4 + entry).Int32(entry).Int32(0).Int32(3).Fill(12, 0);
    }
}

}  // namespace

void WriteSquadronFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    LittleEndianBytes out;
    for (const SourceLine& line : ReadSource(source)) {
        const std::int32_t id = Number(source, line, 0);
        const std::int32_t nation = Number(source, line, 1);
        const std::int32_t second = Number(source, line, 2);
        const std::string name = TextAfterWords(line, 3);
        if (name.empty() || name.size() >= kNameBytes || name.find('*') != std::string::npos) {
            Fail(source, line, "a name needs 1 to 39 characters and no \"*\"");
        }
        out.Text(name).Fill(kNameBytes - name.size(), '*');
        out.Int32(id).Int32(second).Int32(nation).Int32(0);
        AppendLists(out, id);
    }
    WriteFile(target, out.Bytes());
}

}  // namespace tarvik::sample
