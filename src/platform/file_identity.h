#pragma once

#include <QString>

/// Which file a name stands for: the same under each of its names, and kept through a rename. A file removed leaves its
/// node to the next one made, often at once, so the moment it was made tells the two apart where the file system keeps
/// it. A plain value that any thread may use.
struct TFileIdentity
{
    enum class TKind {
        None,
        /// A file of content, of which a rename or a second name takes the whole.
        Regular,
        /// A folder, a link or anything else that is no file of content.
        Other,
    };

    TKind Kind = TKind::None;
    quint64 Device = 0;
    quint64 Node = 0;
    /// Nanoseconds since the epoch; zero where the file system does not keep it.
    qint64 MadeNs = 0;

    bool operator==(const TFileIdentity&) const = default;

    bool IsThere() const { return Kind != TKind::None; }
    bool IsRegular() const { return Kind == TKind::Regular; }

    /// What stands under the name, none where nothing does. A link is not followed: what it leads to is not this file.
    static TFileIdentity Of(const QString& path);
};

/// Whether both names stand for one file that is there.
inline bool IsSameFile(const QString& path, const QString& other)
{
    const TFileIdentity identity = TFileIdentity::Of(path);
    return identity.IsThere() && identity == TFileIdentity::Of(other);
}
