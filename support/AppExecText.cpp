// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AppExecText.h"

#include <array>
#include <utility>

// Turns an error number into fixed French text by searching a small constant table from top to
// bottom. Numbers from 32 up are answered before the search, and a number without a row ends as an
// empty string.
QString AppExecErrorText(int errNo) {
    // The array size must follow the rows: a surplus row does not compile, and a missing one
    // leaves a {0, nullptr} pair at the end, which the earlier row for 0 hides from the search.
    static const std::array<std::pair<int, const char*>, 17> texts{{
        {-1, "Pas d'exécution"},
        {0, "Système dépassé en capacité mémoire, exécutable corrompu, ou réallocations "
            "invalides"},
        {2, "Fichier non trouvé"},
        {3, "Chemin non trouvé"},
        {5, "Tentative de liaison dynamique à une tâche, ou erreur de partage, ou erreur de "
            "protection réseau"},
        {6, "Librairie nécessitant des segments de données séparés pour chaque tâche"},
        {8, "Mémoire insuffisante pour démarrer l'application"},
        {10, "Version de Windows incorrecte"},
        {11, "Exécutable invalide, application non Windows, ou erreur dans l'image du fichier "
             ".EXE"},
        {12, "Application écrite pour un système d'exploitation différent"},
        {13, "Application écrite pour MS-DOS 4.0"},
        {14, "Type d'exécutable inconnu"},
        {15, "Tentative de chargement d'une application en mode réel (développée pour une "
             "version antérieure de Windows)"},
        {16, "Tentative de chargement d'une seconde instance d'un exécutable contenant "
             "plusieurs segments de données non marqués en lecture seule"},
        {19, "Tentative de chargement d'un exécutable compressé. Le fichier doit être "
             "décompressé avant de pouvoir être chargé"},
        {20, "Fichier Dynamic-link library (DLL) invalide. Une des DLLs requises pour exécuter "
             "cette application est corrompue"},
        {21, "Application nécessitant des extensions 32-bit"},
    }};
    // The table stops at 21, so 22 to 31 pass this test and still find no text.
    if (errNo >= 32)
        return QStringLiteral("Pas d'erreur");
    for (const auto& [number, text] : texts)
        if (number == errNo)
            return QString::fromUtf8(text);
    // Also reached by gaps such as 1, 4 and 7, and by negative numbers other than -1.
    return {};
}
