#include "site.h"

namespace {

constexpr auto Page = R"(<!DOCTYPE html><html lang="de"><meta charset="utf-8">
<meta name="viewport" content="width=device-width"><title>Gebrauchtfahrzeugwert</title>
<style>
body { font: 15px sans-serif; max-width: 520px; margin: 24px auto; color: #222; background: #fff }
section > div { display: flex; gap: 8px; margin: 4px 0 16px } section > div > div { flex: 1 }
input, select, button { font: inherit; padding: 6px; width: 100%; box-sizing: border-box }
</style>
<h2>Was ist Ihr Gebrauchter wert?</h2>
<form onsubmit="result.value = 'Dieses Musterformular berechnet keinen Wert.'; return false">
<section id="fieldLocation">Postleitzahl<div><div><input name="location"></div></div></section>
<section id="fieldFirstRegistration">Erstzulassung
<div><div><select name="year"></select></div><div><select name="month"></select></div></div></section>
<section id="fieldMileage">Kilometerstand<div><div><input name="mileage"></div></div></section>
<section id="fieldProducer">Hersteller<div><div class="input-group"><select name="make"></select></div></div></section>
<button>Wert ermitteln</button><p><output name="result"></output>
</form>
<script>
const form = document.forms[0];
const offer = (box, entries) => box.append(new Option('', ''), ...entries.map(entry => new Option(...entry)));
offer(form.year, Array.from({length: new Date().getFullYear() - 2008}, (_, age) => [2009 + age, 2009 + age]));
offer(form.month, Array.from({length: 12}, (_, month) =>
    [new Date(2000, month).toLocaleString('de', {month: 'long'}), month]));
offer(form.make, Object.entries({
    'Alfa Romeo': 40, Audi: 60, BMW: 130, Citroen: 190, Dacia: 194, Fiat: 280, Ford: 285, Hyundai: 345, Kia: 425,
    Mazda: 550, 'Mercedes-Benz': 570, MINI: 580, Nissan: 225, Opel: 650, Peugeot: 670, Porsche: 710, Renault: 720,
    Seat: 790, Skoda: 800, Smart: 560, Tesla: 853, Toyota: 860, Volvo: 910, VW: 905}));

// A value that a script sets raises no event, so the page looks for changes and tells the journal.
const state = () => new URLSearchParams(new FormData(form)).toString();
let told = state();
setInterval(() => {
    if (told != state())
        fetch('filled?' + (told = state()));
}, 100);
</script>)";

/// The valuation form that the program fills in.
class TDatFormService
{
public:
    explicit TDatFormService(TSite& site)
    {
        const QString base = site.PathOf("datform") + "/gebrauchtfahrzeugwerte/";
        site.Get(base, [](const TRequest&) { return TAnswer{.Body = Page, .ContentType = "text/html"}; });
        site.Get(base + "filled", [](const TRequest&) { return TAnswer(); });
    }
};

const bool Registered = TSite::Register<TDatFormService>();

} // namespace
