// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/conditionset.h"

#include "core/text/textvalue.h"

ConditionSet ConditionSet::dialogDefaults()
{
    ConditionSet set;
    set.ExtractCount = QStringLiteral("1");
    return set;
}

std::optional<Range> rangeOf(const ConditionSet &conditions)
{
    const auto low = textInt16(conditions.LowBound);
    const auto high = textInt16(conditions.HighBound);
    if (!low || !high)
        return std::nullopt;
    return Range{*low, *high};
}
