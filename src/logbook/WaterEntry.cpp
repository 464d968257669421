/*
 * Holds the table of thirteen measurement specs and the functions built on it that the test dialog
 * calls: the messages for a typed text, the text a spinner position writes, the record field of a
 * measure, and the preset lists for a new or a changed test. Every function looks a spec up by a
 * WaterMeasure value, so the table's rows must stay in enum order. The names of the user tests are
 * not stored in the table; they are put in front of those tests' messages when a message is built.
 */
#include "logbook/WaterEntry.h"

#include "core/Dates.h"

#include <QLocale>
#include <cmath>

// Built once, on the first call, into a function-local static; every later call returns that same
// vector.
const QVector<WaterMeasureSpec>& waterMeasures()
{
    // Turns the Latin-1 literals of one row into a spec; mayBeNegative keeps its default of false
    // here and is set afterwards.
    auto m = [](const char* box, const char* spinner, const char* label, const char* tooltip,
                int divisor, double limit, const char* numberMessage, const char* limitMessage) {
        return WaterMeasureSpec{QString::fromLatin1(box), QString::fromLatin1(spinner),
                                QString::fromLatin1(label), QString::fromLatin1(tooltip), divisor, limit,
                                QString::fromLatin1(numberMessage), QString::fromLatin1(limitMessage)};
    };
    static const QVector<WaterMeasureSpec> specs = [&] {
    // Rows are in enum order because callers use at(measure); a divisor of 1000 makes each spinner
    // step a thousandth of specific gravity, a divisor of 10 makes it a tenth of the others.
    QVector<WaterMeasureSpec> list = {
        m("ammoniaEdit", "ammoniaSpinner", "Ammonia", "Ammonia measurement in PPM", 10, 999,
          "Ammonia entries must be a number.", "Ammonia entries must be less than 1000."),
        m("nitriteEdit", "nitriteSpinner", "Nitrite", "Nitrite measurement in PPM", 10, 999,
          "Nitrite entries must be a number.", "Nitrite entries must be less than 1000."),
        m("nitrateEdit", "nitrateSpinner", "Nitrate", "Nitrate measurement in PPM", 10, 999,
          "Nitrate entries must be a number.", "Nitrate entries must be less than 1000."),
        m("phEdit", "phSpinner", "ph", "ph value", 10, 99,
          "Ph entries must be a number.", "Ph entries must be less than 99."),
        m("sgEdit", "sgSpinner", "S.G.", "Specific Gravity Measurement", 1000, 9.999,
          "Specific Gravity entries must be a number.", "Specific Gravity entries must be less than 10."),
        m("tempEdit", "tempSpinner", "Temp.", "Temperature in degrees Farenheit", 10, 999,
          "Temperature entries must be a number.", "Temperature entries must be less than 999."),
        m("oxygenEdit", "oxygenSpinner", "Oxygen", "Oxygen measurement in PPM", 10, 999,
          "Oxygen entries must be a number.", "Oxygen entries must be less than 1000."),
        m("dkhEdit", "dkhSpinner", "dkh", "dKH measurement in PPM", 10, 999,
          "dkh entries must be a number.", "dkh entries must be less than 1000."),
        m("calciumEdit", "calciumSpinner", "Calcium", "Calcium Measurement in PPM", 10, 999,
          "Calcium entries must be a number.", "Calcium entries must be less than 1000."),
        m("copperEdit", "copperSpinner", "Copper", "Copper Measurement in PPM", 10, 999,
          "Copper entries must be a number.", "Copper entries must less than 1000."),
        m("orpEdit", "orpSpinner", "Redox", "Redox Value", 10, 999,
          "Orp entries must be a number.", "Orp entries must be less than 1000."),
        m("user1Edit", "user1Spinner", "User1", "User Value 1 Measurement", 10, 999,
          " entries must be a number.", " entries must be less than 1000."),
        m("user2Edit", "user2Spinner", "User2", "User Value 2 Measurement", 10, 999,
          " entries must be a number.", " entries must be less than 1000."),
    };
    // Temperature, redox and both user tests accept values below zero; the other measures keep the
    // default refusal.
    for (int measure : {WmTemp, WmOrp, WmUser1, WmUser2})
        list[measure].mayBeNegative = true;
    return list;
    }();
    return specs;
}

namespace {
// Only the two user tests get a prefix, the name shown for that test; every other measure gets an
// empty string, so its message reads as stored.
QString userPrefix(int measure, const QString& userName1, const QString& userName2)
{
    if (measure == WmUser1)
        return userName1;
    if (measure == WmUser2)
        return userName2;
    return QString();
}
} // namespace

QString waterNumberMessage(int measure, const QString& userName1, const QString& userName2)
{
    // With a user test named Silicate, the stored " entries must be a number." becomes "Silicate
    // entries must be a number.".
    return userPrefix(measure, userName1, userName2) + waterMeasures().at(measure).numberMessage;
}

QString waterLimitMessage(int measure, const QString& userName1, const QString& userName2)
{
    return userPrefix(measure, userName1, userName2) + waterMeasures().at(measure).limitMessage;
}

QString waterNegativeMessage(int measure)
{
    // Built from the stored number message, so it carries no user-test name; it is only reached
    // for measures whose mayBeNegative is false, which leaves out both user tests.
    QString text = waterMeasures().at(measure).numberMessage;
    text.replace(QStringLiteral("must be a number."), QStringLiteral("must not be negative."));
    return text;
}

QStringList waterMeasureMessages(int measure, const QString& text, const QString& userName1,
                                 const QString& userName2)
{
    QStringList out;
    // The number check and the negative check exclude each other, but the limit check runs on its
    // own, so a text that parseNumber rejects while its leading number is above the limit gets
    // both the number message and the limit message.
    const std::optional<double> value = parseNumber(text);
    if (!value)
        out << waterNumberMessage(measure, userName1, userName2);
    else if (*value < 0 && !waterMeasures().at(measure).mayBeNegative)
        out << waterNegativeMessage(measure);
    // The limit applies to the number the text begins with, whatever else it holds.
    if (leadingNumber(text) > waterMeasures().at(measure).limit)
        out << waterLimitMessage(measure, userName1, userName2);
    return out;
}

QString waterSpinnerText(int measure, int position)
{
    // Position over divisor: specific gravity at 1023 gives 1.023, and temperature at 780 gives
    // "78" in its shortest form.
    const double value = double(position) / double(waterMeasures().at(measure).divisor);
    // pH alone keeps a fixed form with three decimals, so position 84 writes 8.4 with three
    // decimals.
    if (measure == WmPh)
        return formatNumber(value, QStringLiteral("##0.000"));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double>& waterMeasureField(WaterLogRecord& rec, int measure)
{
    // Each measure maps to its member of the record; any value past WmUser1, an out-of-range one
    // included, falls through to custom2.
    switch (measure) {
    case WmAmmonia: return rec.ammonia;
    case WmNitrite: return rec.nitrite;
    case WmNitrate: return rec.nitrate;
    case WmPh: return rec.ph;
    case WmSg: return rec.sg;
    case WmTemp: return rec.temp;
    case WmOxygen: return rec.oxygen;
    case WmDkh: return rec.dkh;
    case WmCalcium: return rec.calcium;
    case WmCopper: return rec.copper;
    case WmOrp: return rec.orp;
    case WmUser1: return rec.custom1;
    default: return rec.custom2;
    }
}

const std::optional<double>& waterMeasureField(const WaterLogRecord& rec, int measure)
{
    // Reuses the non-const mapping; the return type binds the reference back to const.
    return waterMeasureField(const_cast<WaterLogRecord&>(rec), measure);
}

bool waterPresetsAreSalt(const QString& tankWaterType, const QString& defWaterType)
{
    // Surrounding spaces are ignored, so " 3" counts as reef; any other code, the empty one
    // included, defers to the option, compared case-sensitively.
    const QString code = tankWaterType.trimmed();
    if (code == QLatin1String("2") || code == QLatin1String("3"))
        return true;
    if (code == QLatin1String("1") || code == QLatin1String("4") || code == QLatin1String("5"))
        return false;
    return defWaterType == QLatin1String("SALT");
}

QVector<WaterBoxPreset> waterNewPresets(bool salt)
{
    const QString zero = QStringLiteral("0");
    QVector<WaterBoxPreset> p;
    // The nitrogen compounds start with the text "0" and no spinner value, so their spinners keep
    // whatever position they had.
    p.append({WmAmmonia, std::nullopt, zero});
    p.append({WmNitrite, std::nullopt, zero});
    p.append({WmNitrate, std::nullopt, zero});
    if (salt) {
        // Salt: spinner 84 over divisor 10 is pH 8.4, and 1023 over 1000 is the 1.023 the box
        // shows.
        p.append({WmPh, 84, formatNumber(8.4, QStringLiteral("#0.00"))});
        p.append({WmSg, 1023, QStringLiteral("1.023")});
    } else {
        // Fresh water: pH 7.8, and specific gravity 0 on both the spinner and the box.
        p.append({WmPh, 78, formatNumber(7.8, QStringLiteral("#0.00"))});
        p.append({WmSg, 0, zero});
    }
    // 780 over divisor 10 is the 78 degrees the box shows.
    p.append({WmTemp, 780, QStringLiteral("78")});
    for (int m : {WmOrp, WmDkh, WmUser1, WmUser2, WmCopper, WmCalcium, WmOxygen})
        p.append({m, std::nullopt, zero});
    return p;
}

namespace {
// A stored value as its box shows it: with the three decimals of `pattern` when
// they hold the value exactly, otherwise in the shortest form that reads back as
// the very same number (with as many decimals as it needs, or with an exponent
// when those would not fit in the box), so an unchanged box stores it as it was.
QString exactMeasureText(double value, const QString& pattern)
{
    // Round trip: 78.5 gives "78.500", which parses back to 78.5 and is kept.
    const QString threeDecimals = formatNumber(value, pattern);
    if (parseNumber(threeDecimals) == value)
        return threeDecimals;
    // Fixed notation in the shortest form that reads back; a tiny value such as 1e-70 needs more
    // than 64 characters this way and falls through to the exponent form.
    const QString decimals = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (decimals.size() <= kWaterBoxLength)
        return decimals;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

QVector<WaterBoxPreset> waterChangePresets(const WaterLogRecord& rec)
{
    struct Step {
        int measure;
        const char* format;
    };
    // The steps run in this order, not in enum order, so applyPresets fills the boxes in this
    // sequence; every pattern gives three decimals.
    static const Step steps[] = {
        {WmAmmonia, "###0.000"}, {WmNitrite, "###0.000"}, {WmNitrate, "###0.000"},
        {WmPh, "#0.000"},        {WmOrp, "##0.000"},      {WmTemp, "##0.000"},
        {WmOxygen, "##0.000"},   {WmCalcium, "##0.000"},  {WmCopper, "##0.000"},
        {WmSg, "##0.000"},       {WmDkh, "##0.000"},      {WmUser1, "##0.000"},
        {WmUser2, "##0.000"},
    };
    QVector<WaterBoxPreset> p;
    for (const Step& s : steps) {
        const std::optional<double>& v = waterMeasureField(rec, s.measure);
        // A missing value counts as zero for the spinner, while its box text stays empty.
        const double value = v.value_or(0.0);
        const int factor = waterMeasures().at(s.measure).divisor;
        // Half way between two positions goes to the even one.
        double pos = std::nearbyint(value * factor);
        // Kept inside the spinner's range of 0 to 10000: a temperature of -5 gives -50 and sits at
        // 0, and a nitrate of 1500 gives 15000 and sits at 10000.
        pos = std::clamp(pos, 0.0, 10000.0);
        std::optional<int> spinner = int(pos);
        // A missing oxygen value leaves its spinner where it is; every other missing measure sets
        // its spinner to 0.
        if (s.measure == WmOxygen && !v)
            spinner.reset();
        p.append({s.measure, spinner, v ? exactMeasureText(*v, QString::fromLatin1(s.format)) : QString()});
    }
    return p;
}
