#pragma once

#include <QRandomGenerator>
#include <QStringList>

/// The kinds of draws that inventing takes.
class TDice
{
public:
    explicit TDice(const QRandomGenerator& random) : fRandom(random) {}

    /// Both ends included.
    int Between(int least, int most) { return fRandom.bounded(least, most + 1); }
    double Around(double middle, double spread) { return middle + spread * (Fraction() - Fraction()); }
    double Fraction() { return fRandom.generateDouble(); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    auto OneOf(const auto& choices) { return choices[Between(0, static_cast<int>(std::size(choices)) - 1)]; }

    /// One of the choices in "a|b|c". Naming one twice makes it twice as likely.
    QString Pick(const char* choices) { return OneOf(QString(choices).split('|')); }

private:
    QRandomGenerator fRandom;
};
