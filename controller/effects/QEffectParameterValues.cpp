#include "QEffectParameterValues.h"

bool QEffectParameterValues::operator==(const QEffectParameterValues &other) const
{
    if (pictureOptions.size() != other.pictureOptions.size())
        return false;
    for (int i = 0; i < pictureOptions.size(); ++i) {
        if (pictureOptions.at(i).cacheKey() != other.pictureOptions.at(i).cacheKey())
            return false;
    }
    return intValue == other.intValue && intDefault == other.intDefault && intMinimum == other.intMinimum
           && intMaximum == other.intMaximum && floatValue == other.floatValue
           && floatDefault == other.floatDefault && floatMinimum == other.floatMinimum
           && floatMaximum == other.floatMaximum && colorList == other.colorList
           && colorMinCount == other.colorMinCount && colorMaxCount == other.colorMaxCount
           && colorIndex == other.colorIndex && pointList == other.pointList
           && pointMinCount == other.pointMinCount && pointMaxCount == other.pointMaxCount
           && pointIndex == other.pointIndex && textOptions == other.textOptions
           && textOptionMinCount == other.textOptionMinCount && textOptionMaxCount == other.textOptionMaxCount
           && textIndex == other.textIndex && pictureMinCount == other.pictureMinCount
           && pictureMaxCount == other.pictureMaxCount && pictureIndex == other.pictureIndex
           && boolValue == other.boolValue && textValue == other.textValue
           && directionValue == other.directionValue && fileFilters == other.fileFilters
           && fontValue == other.fontValue;
}
