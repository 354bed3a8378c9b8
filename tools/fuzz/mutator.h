#pragma once

#include <QByteArrayList>
#include <QRandomGenerator>

/// Makes bad input out of good samples. Most changes replace a whole number, word or quoted text, so that the result
/// still gets past the outer syntax and reaches the code behind it. Some nest a call or a list in itself, as f(x, 1)
/// becomes f(f(x, 1), 1).
class TMutator
{
public:
    TMutator(QByteArrayList samples, quint32 seed);

    QByteArray Next();

private:
    void Change(QByteArray& input);
    qsizetype Below(qsizetype limit) { return limit > 0 ? fRandom.bounded(limit) : 0; }
    const QByteArray& OneOf(const QByteArrayList& list) { return list[Below(list.size())]; }

    const QByteArrayList fSamples;
    QByteArrayList fWords;
    QRandomGenerator fRandom;
};
