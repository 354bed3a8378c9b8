#include "feed/matching/search_matcher.h"
#include "masks/advanced_free_text_form.h"
#include "masks/free_text_edit.h"
#include "masks/mask_utils.h"
#include "masks/vur_color_select.h"
#include "masks_fixture.h"
#include "support/stored/stored.h"
#include "ui/skins.h"
#include "ui/vur_check_combo_box.h"
#include "ui/vur_month_picker.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QColorDialog>
#include <QDateEdit>

namespace {

class SearchMask : public TMasksFixture
{
protected:
    void OpenNew(TSearchEntryType category) { fMask = Activate(ShowNewMask(&fOwner, fServices, category, Remember())); }

    void OpenEdit(const TSearchEntry& search, bool isNew = false)
    {
        fMask = Activate(ShowEditMask(&fOwner, fServices, search, isNew, Remember()));
    }

    TOnMaskClosed Remember()
    {
        fStored.reset();
        return [this](const std::optional<TSearchEntry>& stored) { fStored = stored; };
    }

    TSearchEntry Save()
    {
        ClickButton(fMask, "Speichern");
        return fStored.value();
    }

    QWidget* Control(const QString& name) const { return FindWidget<QWidget>(fMask, name); }
    QComboBox* Box(const QString& name) const { return FindWidget<QComboBox>(fMask, name); }

    /// Opens a list and clicks its items.
    static void Pick(QComboBox* box, const QStringList& items)
    {
        QTest::keyClick(box, Qt::Key_F4);
        for (const QString& item : items) {
            const QModelIndex index = box->model()->index(box->findText(item), 0);
            box->view()->scrollTo(index);
            QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, box->view()->visualRect(index).center());
        }
        if (box->view()->isVisible())
            QTest::keyClick(box->view(), Qt::Key_Escape);
    }

    /// Gives every control another value than its default, by key and mouse.
    void FillEverything() const
    {
        for (QWidget* control : Controls()) {
            const QString name = control->objectName();
            const bool isUpperEnd = name.endsWith("to");
            if (auto* list = qobject_cast<TVURCheckComboBox*>(control)) {
                if (name != "country")
                    Pick(list, {list->itemText(2), list->itemText(1)});
            } else if (auto* box = qobject_cast<QComboBox*>(control); box && !box->isEditable()) {
                QTest::keyClick(box, Qt::Key_Down);
            } else if (auto* picker = qobject_cast<TVURMonthPicker*>(control)) {
                Click(FindWidget<QCheckBox>(picker));
                QTest::keyClick(FindWidget<QDateEdit>(picker), isUpperEnd ? Qt::Key_Up : Qt::Key_Down);
            } else if (auto* swatch = qobject_cast<TVURColorSelect*>(control)) {
                Click(swatch);
                auto* dialog = WaitForWindow<QColorDialog>();
                dialog->setCurrentColor({1, 2, 3});
                dialog->accept();
            } else if (auto* flag = qobject_cast<QCheckBox*>(control)) {
                Click(flag);
            } else {
                Type(control, isUpperEnd ? "150" : "75");
            }
        }
        Activate(fMask);
        FindButton(fMask, "Speichern")->setFocus();
    }

    QWidgetList Controls() const
    {
        QWidgetList controls;
        for (const auto* group : fMask->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controls << group->findChildren<QWidget*>(QRegularExpression("."), Qt::FindDirectChildrenOnly);
        return controls;
    }

    /// What each control shows.
    QMap<QString, QString> Shown() const
    {
        QMap<QString, QString> shown;
        for (const QWidget* control : Controls()) {
            QString& text = shown[control->objectName()];
            if (const auto* list = qobject_cast<const TVURCheckComboBox*>(control))
                text = list->Text();
            else if (const auto* picker = qobject_cast<const TVURMonthPicker*>(control))
                text = picker->Date().toString();
            else if (const auto* swatch = qobject_cast<const TVURColorSelect*>(control))
                text = QString::number(swatch->SelectedColor());
            else
                text = control->metaObject()->userProperty().read(control).toString();
        }
        return shown;
    }

    static TSearchEntry Audi()
    {
        return {.Name = "Audi",
                .CarLabel = "Audi",
                .Model = "A4",
                .ConstructionYearFrom = AnyValue,
                .ConstructionYearTo = AnyValue};
    }

    QDialog* fMask = nullptr;
    std::optional<TSearchEntry> fStored;
};

TEST_F(SearchMask, StoresEveryControlOfEveryCategoryAndShowsItAgain)
{
    for (const TSearchEntryType category : VehicleCategories) {
        SCOPED_TRACE(SearchEntryTypeName(category));
        OpenNew(category);
        const auto defaults = Shown();
        FillEverything();
        const auto filled = Shown();
        for (const QString& name : filled.keys())
            EXPECT_TRUE(filled[name] != defaults[name] || name == "country") << name;

        const TSearchEntry stored = Save();
        EXPECT_TRUE(stored.IsActive);
        EXPECT_EQ(stored.Offeror, ofDealer);
        EXPECT_EQ(stored.ConstructionYearFrom, "01.03.2014");
        EXPECT_EQ(stored.HighlightColor, 0x030201);
        const TSearchEntry read = StoredSearch(fDB, category, stored.ID).value();
        EXPECT_EQ(read, stored);

        OpenEdit(read);
        EXPECT_EQ(Shown(), filled);
        SaveScreenshot(fMask, QString("filled_%1").arg(category));
        EXPECT_EQ(Save(), stored);
    }
}

TEST_F(SearchMask, FitsASmallScreenInBothLanguages)
{
    for (const QString& language : fTranslation.Languages()) {
        fTranslation.SetLanguage(language);
        ApplySkin(language == "Deutsch" ? skSterling : skDark);
        for (const TSearchEntryType category : VehicleCategories) {
            OpenNew(category);
            EXPECT_TRUE(QRect(0, 0, 1260, 700).contains(fMask->rect())) << language << category;
            SaveScreenshot(fMask, QString("new_%1_%2").arg(language).arg(category));
            QTest::keyClick(fMask, Qt::Key_Escape);
            EXPECT_FALSE(fMask->isVisible() || fStored);
        }
    }
}

TEST_F(SearchMask, SavesWhatTheMatcherUnderstands)
{
    for (const TSearchEntryType category : VehicleCategories) {
        OpenNew(category);
        Type(Box("coststo"), "9000");
        TSearchMatcher matcher(category, {Save()}, AllMarketplaces());

        QJsonObject item{
            {"platform", "1"}, {"manufacturer", "Audi"}, {"carlabel", "A4"}, {"countrycode", "DE"}, {"price", "8500"}};
        EXPECT_TRUE(matcher.ValidWithFilter(item)) << category;
        item["price"] = "9500";
        EXPECT_FALSE(matcher.ValidWithFilter(item)) << category;
    }
}

TEST_F(SearchMask, SavesWhatStillMatchesAfterExportAndImport)
{
    OpenNew(sePKW);
    Pick(Box("make"), {"Audi"});
    Pick(Box("model"), {"A3", "A4"});
    ASSERT_TRUE(TMaskUtils::ExportSearchmasks({Save()}, fFolder.Path("a.vd"), fClock.Now()));
    TSearchEntry imported = TMaskUtils::ParseSearchmasks(fFolder.Path("a.vd")).ValueOr({}).value(0);
    imported.IsActive = true;
    TSearchMatcher matcher(sePKW, {StoredSearch(fDB, sePKW, Add(imported).ID).value()}, AllMarketplaces());

    QJsonObject item{{"platform", "1"}, {"manufacturer", "Audi"}, {"carlabel", "Audi A4 Avant"}, {"countrycode", "DE"}};
    EXPECT_TRUE(matcher.ValidWithFilter(item));
    item["carlabel"] = "Audi A6 Avant";
    EXPECT_FALSE(matcher.ValidWithFilter(item));
}

TEST_F(SearchMask, CompletesASearchMadeFromAnOfferAndAddsIt)
{
    const TSearchEntry first = Add(Audi());
    TSearchEntry search = first;
    search.Build = search.Gear = search.KilometerFrom = "Beliebig";
    search.Model = "A4;Unbekannt;A3";
    search.CostsTo = "12.500";
    search.PowerFrom = "75";
    search.ConstructionYearFrom = "2012";
    search.HasAirCondition = true;
    search.PostalRadius = "50 km";
    search.PostalCode = "50667";
    OpenEdit(search, true);
    EXPECT_EQ((QStringList{Shown()["coststo"], Shown()["powerfrom"], Shown()["kilometerfrom"]}),
              (QStringList{"12.500", "75", "Beliebig"}))
        << "Loaded as they stand";

    const TSearchEntry stored = Save();
    EXPECT_EQ((QStringList{stored.Build, stored.Gear, stored.Fuel, stored.KilometerFrom, stored.CostsFrom}),
              QStringList(5, AnyValue));
    EXPECT_EQ((QStringList{stored.Model, stored.CostsTo, stored.PowerFrom, stored.ConstructionYearFrom,
                           stored.ClimateType, stored.PostalRadius, stored.Country}),
              (QStringList{"A3;A4", "12500", "75 kW (102 PS)", "01.01.2012", "Klimaanlage oder Automatik", "50 km",
                           "Deutschland"}));
    EXPECT_FALSE(stored.HasAirCondition || stored.IsActive);
    EXPECT_NE(stored.ID, first.ID);
    EXPECT_EQ(Cars().size(), 2);

    OpenEdit(Add({.Type = seBike, .ConstructionYearFrom = AnyValue}));
    EXPECT_TRUE(Save().IsActive);
}

TEST_F(SearchMask, EditFormsCompleteTheLoadedPowerWhereTheCategorySays)
{
    // The car mask shows what it loads as it stands, and the masks without power have nothing to complete.
    const TPerCategory<QString> shown = {
        "90", "", "90 kW (122 PS)", "90 kW (122 PS)", "", "90 kW (122 PS)", "90 kW (122 PS)", "90 kW (122 PS)"};
    for (const TSearchEntryType category : VehicleCategories) {
        TSearchEntry search = Audi();
        search.Type = category;
        search.PowerFrom = "90";
        search.PowerTo = "beliebig";
        for (const bool isNew : {false, true}) {
            OpenEdit(Add(search), isNew);
            EXPECT_EQ(Shown().value("powerfrom"), shown[category]) << category;
            EXPECT_EQ(Shown().value("powerto"), shown[category].isEmpty() ? "" : AnyValue) << category;
            QTest::keyClick(fMask, Qt::Key_Escape);
        }
    }
    for (const QString& language : fTranslation.Languages()) {
        fTranslation.SetLanguage(language);
        ApplySkin(language == "Deutsch" ? skSterling : skDark);
        TSearchEntry tractor = Audi();
        tractor.Type = seTractor;
        tractor.PowerFrom = "90";
        OpenEdit(Add(tractor));
        SaveScreenshot(fMask, "tractor_edit_" + language);
        QTest::keyClick(fMask, Qt::Key_Escape);
    }
}

TEST_F(SearchMask, FiltersAndCompletesWhatIsTyped)
{
    OpenNew(seTractor);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"name", "a'<>`´&%", "a&%"},  {"textsearch", "a{'b}", "ab}"}, {"postalcode", "5a-. 7", "57"},
        {"costsfrom", "1.00", "100"}, {"coststo", "", "beliebig"},    {"powerfrom", "x100", "100 kW (136 PS)"},
        {"powerto", "0", "beliebig"},
    };
    for (const auto& [name, typed, shown] : cases) {
        Type(Control(name), typed);
        QTest::keyClick(Control(name), Qt::Key_Tab);
        EXPECT_EQ(Shown()[name], shown);
    }
    QGuiApplication::clipboard()->setText("{x}");
    QTest::keyClick(Control("textsearch"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown()["textsearch"], "ab}x}");

    // Fields for digits take no copy, cut or paste from the keyboard.
    QGuiApplication::clipboard()->setText("12a");
    for (const char* name : {"postalcode", "costsfrom", "kilometerto", "powerfrom"}) {
        const QString before = Shown()[name];
        Control(name)->setFocus();
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_V})
            QTest::keyClick(Control(name), key, Qt::ControlModifier);
        EXPECT_EQ(Shown()[name], before) << name;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "12a") << name;
    }
    QTest::keyClick(Control("powerfrom"), Qt::Key_7);
    EXPECT_EQ(Shown()["powerfrom"], "7") << "Typing replaces what Ctrl+A selected";
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

TEST_F(SearchMask, OffersARadiusAtHomeOnly)
{
    OpenNew(seCamper);
    QTest::keyClick(Box("radius"), Qt::Key_Down);
    Type(Control("postalcode"), "50667");
    Pick(Box("country"), {"Albanien"});
    EXPECT_EQ(Shown()["country"], "Deutschland;Albanien");
    EXPECT_FALSE(Box("radius")->isEnabled() || Control("postalcode")->isEnabled());
    ClickButton(fMask, "Speichern");
    EXPECT_EQ(AnswerMessageBox(), fTranslation.GetMSG(Msg::PostalCodeNeedsRadius));

    Box("country")->actions()[1]->trigger();
    EXPECT_EQ(Shown()["country"], "Beliebig");
    Pick(Box("country"), {"Deutschland"});
    EXPECT_TRUE(Box("radius")->isEnabled() && Control("postalcode")->isEnabled());
    EXPECT_EQ(Shown()["postalcode"], "50667");
}

TEST_F(SearchMask, StaysOpenAndUnchangedWhenSavingFails)
{
    TSearchEntry gone = Audi();
    gone.ID = 99;
    gone.Country = "Italien";
    OpenEdit(gone);
    Type(Box("costsfrom"), "5000");
    Type(Box("coststo"), "4000");
    QTest::keyClick(Box("coststo"), Qt::Key_Return);
    EXPECT_TRUE(AnswerMessageBox().contains("'Preis'"));

    Type(Box("coststo"), "6000");
    ClickButton(fMask, "Speichern");
    EXPECT_EQ(AnswerMessageBox(), fTranslation.GetMSG(Msg::CouldNotSave));
    EXPECT_TRUE(fMask->isVisible() && !fStored && !Box("radius")->isEnabled());
}

TEST_F(SearchMask, HintsAtTheFreeTextOnceAndNeverEatsAClick)
{
    OpenEdit(Add(Audi()));
    Type(Control("textsearch"), "Scheckheft");
    Click(FindButton(fMask, "ABS"));
    EXPECT_EQ(AnswerMessageBox(), fTranslation.GetMSG(Msg::FreeTextHint));

    Activate(fMask);
    Control("textsearch")->setFocus();
    const TSearchEntry stored = Save();
    EXPECT_TRUE(stored.HasABS && stored.TextSearch == "Scheckheft");
    DeliverPendingEvents();
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

TEST_F(SearchMask, TakesRulesFromTheEditorAndDropsThem)
{
    OpenNew(sePKW);
    Control("textsearch")->actions()[0]->trigger();
    auto* editor = WaitForWindow<TAdvancedFreeTextForm>();
    for (const char* button : {"Bedingung Hinzufügen", "Bedingung Hinzufügen", "Bedingung Entfernen"})
        ClickButton(editor, button);
    const auto* second = FindWidget<QWidget>(editor, "case1");
    Type(FindWidget<QLineEdit>(second), "Tür.,(");
    QTest::keyClick(FindWidget<QComboBox>(second), Qt::Key_Down);
    QTest::keyClick(FindWidget<QComboBox>(editor, "searchtype"), Qt::Key_Down);
    EXPECT_TRUE(VisibleTexts(editor).contains(R"(Bezeichnung enthält "" ODER Beschreibung enthält "Tür")"));
    emit FindWidget<QLabel>(editor, "help")->linkActivated({});
    EXPECT_EQ(fDesktop.Links, QStringList{"https://vendor.example/hilfe/Erweiterte_Freitextsuche/"});
    fDesktop.Works = false;
    emit FindWidget<QLabel>(editor, "help")->linkActivated({});
    EXPECT_EQ(AnswerMessageBox(), "Die Hilfeseite konnte nicht geöffnet werden.");
    fDesktop.Works = true;
    SaveScreenshot(editor, "rules");
    ClickButton(editor, "Speichern");
    EXPECT_EQ(Shown()["textsearch"], fTranslation.GetMSG(Msg::RulesAreSet));

    const QString rules = FindWidget<TFreeTextEdit>(fMask)->Value();
    EXPECT_TRUE(rules.contains(R"({"field":1,"type":0,"value":"T\u00fcr"})", Qt::CaseInsensitive)) << rules;
    Control("textsearch")->actions()[0]->trigger();
    editor = WaitForWindow<TAdvancedFreeTextForm>();
    EXPECT_EQ(editor->GetRules().ToText(), rules);
    ClickButton(editor, "Bedingung Entfernen");
    ClickButton(editor, "Abbrechen");
    DeliverPendingEvents();
    TSearchEntry stored = Save();
    EXPECT_EQ(stored.TextSearch, rules);

    stored.CarLabel = "Audi";
    OpenEdit(stored);
    Control("textsearch")->actions()[1]->trigger();
    EXPECT_EQ(Save().TextSearch, "");
}

TEST_F(SearchMask, RuleEditorLimitsTheRowsThatATextOnlyClaims)
{
    const std::pair<const char*, int> cases[] = {
        {"plain", 1}, {"{broken", 1}, {R"({"count":-4})", 1}, {R"({"count":3})", 3}, {R"({"count":2000000000})", 100}};
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(TAdvancedFreeTextForm(nullptr, fServices, text).GetRules().Count, rows) << text;
}

TEST_F(SearchMask, RuleEditorReadsRulesWrittenLoosely)
{
    const TTextRules expected{TRuleMode::Any,
                              2,
                              {{TRuleField::Label, TRuleMatch::Contains, "TÜV"},
                               {TRuleField::Either, TRuleMatch::DoesNotContain, R"(it's "neu")"}}};
    const char* texts[] = {
        R"({count:2, type:1, cases:[{field:0,type:0,value:'TÜV'}, {field:2,type:1,value:'it\'s "neu"'},],})",
        "{ \"count\" : \"2\", /* or */ \"type\": 1e0, \"cases\": [ {\"field\":0, \"type\":-0, \"value\":\"T\\u00dcV\"},"
        " // the second\n {'field':2,'type':1,'value':\"it's \\\"neu\\\"\"} ] }",
    };
    for (const char* text : texts)
        EXPECT_EQ(TAdvancedFreeTextForm(nullptr, fServices, text).GetRules(), expected) << text;
    EXPECT_EQ(TAdvancedFreeTextForm(nullptr, fServices, "{count:2, type:1").GetRules().Count, 1);
}

} // namespace
