#pragma once

#include "feed/matching/term.h"

/// What finds a car model in a title. Mobile's titles may name the model's class between make and model.
struct TCarModelTerms
{
    TTerm OnMobile;
    TTerm Elsewhere;
};

/// The terms of a model's id; data/README.md explains its forms.
TCarModelTerms CarModelTerms(const QString& make, const QString& modelID);

/// The term of a model that the dealer typed, as in all categories but cars: a name, or REGEXP('expression').
TTerm TypedModelTerm(const QString& make, const QString& model);
