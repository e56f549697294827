// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/conditionset.h"

#include "core/text/textvalue.h"

#include <algorithm>
#include <cmath>

ConditionSet ConditionSet::dialogDefaults()
{
    ConditionSet set;
    set.ExtractCount = QStringLiteral("1");
    return set;
}

int shownSlots(const QString &extractCount)
{
    return int(std::clamp(std::floor(TextValue(extractCount)), 0.0, 6.0));
}

QString keptExtractCount(const QString &extractCount)
{
    return TextValue(extractCount) > 6 ? QStringLiteral("6") : extractCount;
}

std::optional<Range> rangeOf(const ConditionSet &conditions)
{
    const auto low = textInt16(conditions.LowBound);
    const auto high = textInt16(conditions.HighBound);
    if (!low || !high)
        return std::nullopt;
    return Range{*low, *high};
}
