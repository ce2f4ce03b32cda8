// The bookmaker's section of the saved game: the base record, the settings and caps, the
// ladder, the display flags and the bets.
#include "model/betting/bookmaker.h"
#include "model/core/binary_stream.h"

namespace gc {

namespace {

// The two list pointers of the stored ladder block: meaningless in the file.
constexpr std::size_t kListPointerBytes = 8;

}  // namespace

void bookmaker::save(binaryWriter& out) const {
    lifeForm::write(out);
    out.i32(margin);
    out.i32(settingA);
    out.i32(settingB);
    out.i32(multiStakeCap);
    out.i32(payoutCap);
    for (float v : ladderValue) out.f32(v);
    out.bytes(reserved.data(), reserved.size());
    for (const auto* table : {&plainText, &jointFavouriteText, &favouriteText})
        for (const auto& text : *table) out.bytes(text.data(), text.size());
    out.zeros(kListPointerBytes);
    out.u8(decimalDisplay);
    out.i8(bookAdjustment);
    out.bytes(spare.data(), spare.size());
    out.i32(static_cast<int32_t>(bets.size()));
    for (const betRecord& b : bets) b.write(out);
}

bool bookmaker::load(binaryReader& in) {
    // Read into a fresh section and keep it only when the whole of it was there.
    bookmaker fresh{ladderOnlyTag{}};
    if (!fresh.lifeForm::read(in)) return false;
    const int32_t newMargin = in.i32();
    const int32_t newSettingA = in.i32();
    const int32_t newSettingB = in.i32();
    const int32_t newMultiStakeCap = in.i32();
    const int32_t newPayoutCap = in.i32();
    decltype(ladderValue) values{};
    for (float& v : values) v = in.f32();
    decltype(reserved) newReserved{};
    in.bytes(newReserved.data(), newReserved.size());
    decltype(plainText) plain{};
    decltype(jointFavouriteText) joint{};
    decltype(favouriteText) fav{};
    for (auto* table : {&plain, &joint, &fav}) {
        for (auto& text : *table) {
            in.bytes(text.data(), text.size());
            text.back() = '\0';   // a text never runs past its cell
        }
    }
    in.skip(kListPointerBytes);
    const uint8_t newDecimal = in.u8();
    const int8_t newAdjustment = in.i8();
    decltype(spare) newSpare{};
    in.bytes(newSpare.data(), newSpare.size());
    const int32_t count = in.count(betRecord::kBytes, "bad bet count");
    std::vector<betRecord> newBets(static_cast<std::size_t>(count > 0 ? count : 0));
    for (betRecord& b : newBets) b.read(in);
    if (!in.ok()) return false;

    static_cast<lifeForm&>(*this) = static_cast<const lifeForm&>(fresh);
    margin = newMargin;
    settingA = newSettingA;
    settingB = newSettingB;
    multiStakeCap = newMultiStakeCap;
    payoutCap = newPayoutCap;
    ladderValue = values;
    reserved = newReserved;
    plainText = plain;
    jointFavouriteText = joint;
    favouriteText = fav;
    decimalDisplay = newDecimal;
    bookAdjustment = newAdjustment;
    spare = newSpare;
    bets = std::move(newBets);
    return true;
}

}  // namespace gc
