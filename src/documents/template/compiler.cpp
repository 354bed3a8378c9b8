/*
 * Compiles a template into nested actions in one pass from front to back. CompileBlock alternates
 * raw text and tags and hands ordinary tags to CompileTag; for an if or foreach this leads to
 * CompileBlock again, which returns at the exit tag so that its caller can decide what follows.
 * The levels share fPosition, so after an inner block the outer one goes on right behind it.
 * Problems are thrown as ETemplateException where they are found, and CompileTemplate turns them
 * into an error with the position reached.
 */
#include "compiler.h"

#include "documents/template/control_tags.h"
#include "documents/template/output_tags.h"
#include "documents/template/tag_syntax.h"
#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"

namespace {

/// The kind of block whose body is being read.
enum TNestAction { naNone, naIf, naForEach };

using TTemplateActions = std::vector<TTemplateAction>;

/// Bounds the stack that compiling and running take.
constexpr int MaxNesting = 100;

// The returned action owns the list. An empty list gives an action that writes nothing, which is
// what a foreach without foreachelse runs when it has no items.
TTemplateAction Sequence(TTemplateActions actions)
{
    return [actions = std::move(actions)](TTemplateScope& scope, QString& output) {
        for (const TTemplateAction& action : actions)
            action(scope, output);
    };
}

/// Whether a tag ends a part of the block. Throws when it belongs to another kind of block.
bool IsExitCommand(const QString& tag, TNestAction block)
{
    const bool endsIfPart = SameText(tag, u"/if") || SameText(tag, u"else") || IsConditionTag(tag, "else");
    if (endsIfPart && block != naIf)
        throw ETemplateException(R"(Command "%s" found outside of if block)", {tag});
    const bool endsLoopPart = SameText(tag, u"/foreach") || SameText(tag, u"foreachelse");
    if (endsLoopPart && block != naForEach)
        throw ETemplateException(R"(Command "%s" found outside of foreach block)", {tag});
    return endsIfPart || endsLoopPart;
}

/// Reads a template once from front to back; nested blocks share its position.
class TCompiler
{
public:
    TCompiler(const TCompileContext& context, const QString& document) : fContext(context), fDocument(document) {}

    /// Appends actions up to an exit tag, and answers that tag; an empty text at the end of the document.
    QString CompileBlock(TTemplateActions& actions, TNestAction block)
    {
        while (true) {
            if (const QString text = TakeRawText(); !text.isEmpty())
                actions.push_back(RawOutputAction(text));
            if (fPosition == fDocument.size())
                return {};

            const QString written = TakeTag();
            QString tag = TrimBlanks(written);
            // The test uses the text before trimming, so a comment has to have its stars right at
            // the braces. It has already passed through TakeTag, so braces inside it need double
            // quotes.
            if (written.startsWith(u'*') && written.endsWith(u'*'))
                continue;
            if (IsExitCommand(tag, block)) {
                SkipLineBreak();
                return tag;
            }
            actions.push_back(CompileTag(tag));
        }
    }

    /// Where the reading stands. Lines are counted by their carriage returns.
    QString GetErrorPosition() const
    {
        const QStringView read = fDocument.left(fPosition + 1);
        return QString(" at line: %1; position: %2")
            .arg(read.count(u'\r') + 1)
            .arg(read.size() - read.lastIndexOf(u'\r'));
    }

private:
    QString TakeRawText()
    {
        const qsizetype start = fPosition;
        while (fPosition < fDocument.size() && fDocument[fPosition] != u'{') {
            // A closing brace in raw text is refused, so text that needs braces, such as a style
            // sheet, has to stand in a literal block.
            if (fDocument[fPosition++] == u'}')
                throw ETemplateException(R"(Unexpected "}" symbol)");
        }
        return fDocument.sliced(start, fPosition - start).toString();
    }

    /// The text between the "{" at the position and its "}".
    QString TakeTag()
    {
        const qsizetype start = ++fPosition;
        // Braces between double quotes belong to the tag, so {x "}"} ends at the last brace.
        // Single quotes do not have this effect.
        bool inQuotes = false;
        while (fPosition < fDocument.size()) {
            const QChar character = fDocument[fPosition++];
            if (character == u'"')
                inQuotes = !inQuotes;
            else if (!inQuotes && character == u'{')
                throw ETemplateException(R"(Unexpected "{" symbol)");
            else if (!inQuotes && character == u'}')
                return fDocument.sliced(start, fPosition - 1 - start).toString();
        }
        throw ETemplateException(R"(Expected "}" but do not found)");
    }

    // The opening tag has been read by now. The text up to the end tag is returned without being
    // compiled, and the position moves behind the end tag: for "a{b}{/literal}c" the answer is
    // "a{b}" and reading goes on at "c".
    QString TakeLiteral()
    {
        static const QRegularExpression endTag = CaselessRegEx(R"(\{[\x00-\x20\h\v]*/literal[\x00-\x20\h\v]*\})");
        const QStringView rest = fDocument.sliced(fPosition);
        const QRegularExpressionMatch end = endTag.match(rest);
        if (!end.hasMatch())
            throw ETemplateException("Unclosed {literal} direclaration found");
        fPosition += end.capturedEnd();
        return rest.first(end.capturedStart()).toString();
    }

    void SkipLineBreak()
    {
        const QStringView rest = fDocument.sliced(fPosition);
        // One break at most is dropped, and a carriage return without a line feed stays.
        if (fContext.Options.StripLineBreaksAfterBlocks)
            fPosition += rest.startsWith(u'\n') ? 1 : rest.startsWith(u"\r\n") ? 2 : 0;
    }

    TTemplateAction CompileTag(const QString& tag)
    {
        if (SameText(tag, u"literal"))
            return RawOutputAction(TakeLiteral());
        // Each of these answers an empty action when the tag is not its own, so the next one is
        // tried; what is left must be a block.
        for (const auto compile : {CompileOutputTag, CompileStoreTag}) {
            if (TTemplateAction action = compile(fContext, tag))
                return action;
        }

        const std::optional<QString> loopCommand = TagCommand(tag, "foreach");
        if (!loopCommand && !IsConditionTag(tag, {}))
            throw ETemplateException(R"(Invalid directive "%s" in template)", {tag});
        // The hundredth level is still accepted and the next one throws.
        if (++fNesting > MaxNesting)
            throw ETemplateException("Blocks are nested too deeply");
        TTemplateAction action = loopCommand ? CompileForEach(*loopCommand) : CompileIf(tag);
        --fNesting;
        return action;
    }

    TTemplateAction CompileIf(const QString& tag)
    {
        // The branch of "else" has no condition.
        std::vector<std::pair<TOperation, TTemplateAction>> branches;
        TOperation condition = CompileCondition(fContext, tag, {});
        SkipLineBreak();
        while (true) {
            TTemplateActions actions;
            const QString exitTag = CompileBlock(actions, naIf);
            // Has to be read before the condition is moved away. An empty condition marks the else
            // branch, after which no further branch may come.
            const bool wasElse = !condition;
            branches.emplace_back(std::move(condition), Sequence(std::move(actions)));
            if (exitTag.isEmpty() || SameText(exitTag, u"/if"))
                break;

            const bool isElse = SameText(exitTag, u"else");
            if (wasElse)
                throw ETemplateException(isElse ? "Only one else block allowed"
                                                : "Elseif block do not allowed after else");
            condition = isElse ? TOperation() : CompileCondition(fContext, exitTag, "else");
        }

        return [branches = std::move(branches)](TTemplateScope& scope, QString& output) {
            for (const auto& [holds, action] : branches) {
                // The first branch that holds is the only one to run, and conditions after it are
                // not evaluated.
                if (!holds || holds(scope).ToBool())
                    return action(scope, output);
            }
        };
    }

    TTemplateAction CompileForEach(const QString& command)
    {
        TForEachHeader header(fContext, command);
        SkipLineBreak();
        TTemplateActions body;
        TTemplateActions otherwise;
        QString exitTag = CompileBlock(body, naForEach);
        // A repeated foreachelse adds to the same list, so its parts run one after the other.
        while (SameText(exitTag, u"foreachelse"))
            exitTag = CompileBlock(otherwise, naForEach);
        return ForEachAction(std::move(header), Sequence(std::move(body)), Sequence(std::move(otherwise)));
    }

    const TCompileContext& fContext;
    // A view into the caller's text, which must outlive the compiler; raw text is copied out of it
    // through toString.
    const QStringView fDocument;
    /// The first character not yet read.
    qsizetype fPosition = 0;
    int fNesting = 0;
};

} // namespace

TResult<TTemplateAction> CompileTemplate(const TCompileContext& context, const QString& document)
{
    // Stands outside the try block because the handler asks it for the position.
    TCompiler compiler(context, document);
    try {
        TTemplateActions actions;
        compiler.CompileBlock(actions, naNone);
        return Sequence(std::move(actions));
    } catch (const ETemplateException& error) {
        return TError{error.Message() + compiler.GetErrorPosition()};
    }
}
