<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>haltbox::Activation</name>
    <message>
        <source>Are you sure you wish to activate Automatic Termination?</source>
        <translation>Voulez-vous vraiment activer l'arrêt automatique ?</translation>
    </message>
    <message>
        <source>The date entered for Automatic Termination has already passed. Please specify an alternate date before activating Automatic Termination.</source>
        <translation>La date saisie pour l'arrêt automatique est déjà passée. Indiquez une autre date avant d'activer l'arrêt automatique.</translation>
    </message>
    <message>
        <source>The time entered for Automatic Termination has already passed. Please specify a different time before activating Automatic Termination.</source>
        <translation>L'heure saisie pour l'arrêt automatique est déjà passée. Indiquez une autre heure avant d'activer l'arrêt automatique.</translation>
    </message>
    <message>
        <source>The password you have entered is incorrect. Please try again.</source>
        <translation>Le mot de passe saisi est incorrect. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The Password Reminder Question is:

%1

Enter the Answer to the Question below. Note that this is not case sensitive.</source>
        <translation>La question de rappel du mot de passe est :

%1

Saisissez la réponse ci-dessous. Les majuscules et les minuscules ne sont pas distinguées.</translation>
    </message>
    <message>
        <source>Your Password is: 

%1</source>
        <translation>Votre mot de passe est :

%1</translation>
    </message>
    <message>
        <source>The Answer you entered is incorrect. Please try again.</source>
        <translation>La réponse saisie est incorrecte. Veuillez réessayer.</translation>
    </message>
</context>
<context>
    <name>haltbox::DbusSessionExit</name>
    <message>
        <source>the GNOME session manager</source>
        <translation>le gestionnaire de session GNOME</translation>
    </message>
    <message>
        <source>the KDE Plasma session manager</source>
        <translation>le gestionnaire de session KDE Plasma</translation>
    </message>
    <message>
        <source>the Xfce session manager</source>
        <translation>le gestionnaire de session Xfce</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 (%3)</source>
        <translation>%1 n'a pas répondu dans un délai de %2 (%3)</translation>
    </message>
    <message>
        <source>%1 is not running (%2)</source>
        <translation>%1 n'est pas lancé (%2)</translation>
    </message>
    <message>
        <source>%1 refused it (%2)</source>
        <translation>%1 a refusé (%2)</translation>
    </message>
    <message>
        <source>the system bus is not available</source>
        <translation>le bus système n'est pas disponible</translation>
    </message>
    <message>
        <source>the system bus is not available (%1)</source>
        <translation>le bus système n'est pas disponible (%1)</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <translation>%1, et %2</translation>
    </message>
    <message>
        <source>HaltBox could not end the session: %1 is not a known exit request.</source>
        <translation>HaltBox n'a pas pu terminer la session : %1 n'est pas une demande de fin connue.</translation>
    </message>
    <message>
        <source>%1 has no call for this request</source>
        <translation>%1 n'a aucun appel pour cette demande</translation>
    </message>
</context>
<context>
    <name>haltbox::DiskEjection</name>
    <message>
        <source>Ejecting Disks...</source>
        <translation>Éjection des disques…</translation>
    </message>
    <message>
        <source>Ejecting disk in drive %1:...</source>
        <translation>Éjection du disque du lecteur %1:…</translation>
    </message>
</context>
<context>
    <name>haltbox::DisplayTexts</name>
    <message>
        <source>It is strongly recommended that you prepare in advance for Termination to avoid losing unsaved data in any currently running applications.</source>
        <translation>Préparez-vous à l'arrêt à l'avance pour ne pas perdre les données non enregistrées des applications ouvertes.</translation>
    </message>
    <message>
        <source>Automatic Termination has been activated by %1.</source>
        <translation>L'arrêt automatique a été activé par %1.</translation>
    </message>
    <message>
        <source>Automatic Termination has been activated.</source>
        <translation>L'arrêt automatique a été activé.</translation>
    </message>
    <message>
        <source>You cannot deactivate Automatic Termination.</source>
        <translation>Vous ne pouvez pas désactiver l'arrêt automatique.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination with a valid password.</source>
        <translation>Vous pouvez désactiver l'arrêt automatique avec un mot de passe valide.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination.</source>
        <translation>Vous pouvez désactiver l'arrêt automatique.</translation>
    </message>
    <message>
        <source>Automatic Termination is currently activated.</source>
        <translation>L'arrêt automatique est actuellement activé.</translation>
    </message>
    <message>
        <source>Automatic Termination is currently deactivated.</source>
        <translation>L'arrêt automatique est actuellement désactivé.</translation>
    </message>
    <message>
        <source>HaltBox - Automatic Termination Activated</source>
        <translation>HaltBox – Arrêt automatique activé</translation>
    </message>
    <message>
        <source>This window will automatically close in %1 seconds.</source>
        <translation>Cette fenêtre se fermera automatiquement dans %1 secondes.</translation>
    </message>
    <message>
        <source>HaltBox - WARNING</source>
        <translation>HaltBox – AVERTISSEMENT</translation>
    </message>
    <message>
        <source>Please deactivate Automatic Termination before quitting HaltBox.</source>
        <translation>Veuillez désactiver l'arrêt automatique avant de quitter HaltBox.</translation>
    </message>
    <message>
        <source>Are you sure you wish to quit HaltBox?</source>
        <translation>Voulez-vous vraiment quitter HaltBox ?</translation>
    </message>
    <message>
        <source>The help file [%1] could not be found in this application's directory [%2]. The help file appears to be missing.</source>
        <translation>Le fichier d'aide [%1] est introuvable dans le dossier du programme [%2]. Il semble manquer.</translation>
    </message>
    <message>
        <source>An error was encountered while HaltBox was attempting to load the help file.</source>
        <translation>Une erreur s'est produite pendant que HaltBox chargeait le fichier d'aide.</translation>
    </message>
</context>
<context>
    <name>haltbox::ExitWindows</name>
    <message>
        <source>HaltBox could not end the session: the request was refused.</source>
        <translation>HaltBox n'a pas pu terminer la session : la demande a été refusée.</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderChooser</name>
    <message>
        <source>Please select a folder</source>
        <translation>Veuillez choisir un dossier</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderClearing</name>
    <message>
        <source>Seeking...</source>
        <translation>Recherche…</translation>
    </message>
    <message>
        <source>Examining current directory...</source>
        <translation>Examen du dossier en cours…</translation>
    </message>
    <message>
        <source>Deleting file #%1...</source>
        <translation>Suppression du fichier n° %1…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>haltbox::Form1</name>
    <message>
        <source>Welcome to HaltBox.</source>
        <translation>Bienvenue dans HaltBox.</translation>
    </message>
    <message>
        <source>Click the 'Settings...' button below to set options regarding Automatic Termination.</source>
        <translation>Cliquez sur le bouton « Paramètres… » ci-dessous pour régler l'arrêt automatique.</translation>
    </message>
    <message>
        <source>Once options have been set, click the 'Activate'  button to activate Automatic Termination.</source>
        <translation>Une fois les options réglées, cliquez sur « Activer » pour activer l'arrêt automatique.</translation>
    </message>
    <message>
        <source>Click the 'Menu &gt;' button to display the HaltBox menu.</source>
        <translation>Cliquez sur « Menu &gt; » pour afficher le menu de HaltBox.</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de pa&amp;sse :</translation>
    </message>
    <message>
        <source>&amp;Forgot?</source>
        <translation>&amp;Oublié ?</translation>
    </message>
    <message>
        <source>&amp;Activate</source>
        <translation>&amp;Activer</translation>
    </message>
    <message>
        <source>Toggle activation of Automatic Termination</source>
        <translation>Activer ou désactiver l'arrêt automatique</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Paramètres…</translation>
    </message>
    <message>
        <source>Options regarding Automatic Termination</source>
        <translation>Options de l'arrêt automatique</translation>
    </message>
    <message>
        <source>&amp;Menu &gt;</source>
        <translation>&amp;Menu &gt;</translation>
    </message>
    <message>
        <source>Click to display the menu</source>
        <translation>Cliquez pour afficher le menu</translation>
    </message>
    <message>
        <source>Current Date and Time</source>
        <translation>Date et heure actuelles</translation>
    </message>
    <message>
        <source>Ad&amp;vanced Settings...</source>
        <translation>Paramètres a&amp;vancés…</translation>
    </message>
    <message>
        <source>&amp;About HaltBox</source>
        <translation>À &amp;propos de HaltBox</translation>
    </message>
    <message>
        <source>HaltBox &amp;Help</source>
        <translation>Ai&amp;de de HaltBox</translation>
    </message>
    <message>
        <source>H&amp;ide HaltBox</source>
        <translation>&amp;Masquer HaltBox</translation>
    </message>
    <message>
        <source>E&amp;xit HaltBox</source>
        <translation>&amp;Quitter HaltBox</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;HaltBox Now</source>
        <translation>HaltBox mai&amp;ntenant</translation>
    </message>
    <message>
        <source>&amp;Show HaltBox</source>
        <translation>A&amp;fficher HaltBox</translation>
    </message>
    <message>
        <source>&amp;Force</source>
        <translation>&amp;Forcer</translation>
    </message>
    <message>
        <source>&amp;Deactivate</source>
        <translation>&amp;Désactiver</translation>
    </message>
</context>
<context>
    <name>haltbox::Form2</name>
    <message>
        <source>Morvane HaltBox</source>
        <translation>Morvane HaltBox</translation>
    </message>
    <message>
        <source>Written and designed by Morvane</source>
        <translation>Écrit et conçu par Morvane</translation>
    </message>
    <message>
        <source>Pictures and help by the HaltBox team</source>
        <translation>Images et aide par l'équipe HaltBox</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Visit our Website:</source>
        <translation>Visitez notre site web :</translation>
    </message>
    <message>
        <source>Click to view the Morvane website</source>
        <translation>Cliquez pour ouvrir le site web de Morvane</translation>
    </message>
    <message>
        <source>Send us e-mail:</source>
        <translation>Écrivez-nous :</translation>
    </message>
    <message>
        <source>Click to send an e-mail to Morvane</source>
        <translation>Cliquez pour écrire un courriel à Morvane</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Exit this dialog</source>
        <translation>Fermer cette boîte de dialogue</translation>
    </message>
    <message>
        <source>About HaltBox</source>
        <translation>À propos de HaltBox</translation>
    </message>
</context>
<context>
    <name>haltbox::Form5</name>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>haltbox::Form6</name>
    <message>
        <source>HaltBox - Clearing Folders...</source>
        <translation>HaltBox – Vidage des dossiers…</translation>
    </message>
</context>
<context>
    <name>haltbox::Form7</name>
    <message>
        <source>Ejecting Disks...</source>
        <translation>Éjection des disques…</translation>
    </message>
    <message>
        <source>HaltBox - Ejecting Disks...</source>
        <translation>HaltBox – Éjection des disques…</translation>
    </message>
</context>
<context>
    <name>haltbox::HelpFile</name>
    <message>
        <source>HaltBox cannot open its help file [%1]: this desktop has no program that opens files (xdg-open). Please install the packages xdg-utils and %2 (sudo apt-get install xdg-utils %2), then choose HaltBox Help again.</source>
        <translation>HaltBox ne peut pas ouvrir son fichier d'aide [%1] : ce bureau n'a aucun programme pour ouvrir les fichiers (xdg-open). Installez les paquets xdg-utils et %2 (sudo apt-get install xdg-utils %2), puis choisissez à nouveau « Aide de HaltBox ».</translation>
    </message>
    <message>
        <source>HaltBox cannot open its help file [%1]: no program on this computer opens compiled HTML Help files (%2). Please install the help viewer %3 (sudo apt-get install %3), then choose HaltBox Help again.</source>
        <translation>HaltBox ne peut pas ouvrir son fichier d'aide [%1] : aucun programme de cet ordinateur n'ouvre les fichiers d'aide HTML compilés (%2). Installez la visionneuse d'aide %3 (sudo apt-get install %3), puis choisissez à nouveau « Aide de HaltBox ».</translation>
    </message>
</context>
<context>
    <name>haltbox::ProductNotice</name>
    <message>
        <source>HaltBox ends your desktop session at the moment you choose: it logs you off, reboots or shuts down the machine, plainly or forcefully.</source>
        <translation>HaltBox termine votre session de bureau au moment que vous choisissez : il ferme la session, redémarre ou éteint l'ordinateur, normalement ou de force.</translation>
    </message>
    <message>
        <source>Before it does, it can warn you, empty the folders you have listed and eject the media of the drives you have chosen.</source>
        <translation>Auparavant, il peut vous avertir, vider les dossiers que vous avez indiqués et éjecter les supports des lecteurs choisis.</translation>
    </message>
    <message>
        <source>Folder clearing removes the files directly inside each listed folder, and nothing else: subfolders stay, and links are removed as links. Choose its folders with care.</source>
        <translation>Le vidage supprime uniquement les fichiers situés directement dans chaque dossier indiqué : les sous-dossiers restent, et les liens sont supprimés en tant que liens. Choisissez ces dossiers avec soin.</translation>
    </message>
    <message>
        <source>Settings are kept for the current user only; haltbox-reg reads and writes them for scripts and for moving them to another machine.</source>
        <translation>Les paramètres ne valent que pour l'utilisateur actuel ; haltbox-reg les lit et les écrit pour les scripts et pour les transférer sur un autre ordinateur.</translation>
    </message>
    <message>
        <source>HaltBox comes with no warranty. Save your work before the termination moment: programs that are still running may lose what they have not saved.</source>
        <translation>HaltBox est fourni sans aucune garantie. Enregistrez votre travail avant le moment de l'arrêt : les programmes encore ouverts peuvent perdre ce qui n'a pas été enregistré.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsDialog</name>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsPage</name>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Jour de la semaine</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Seconde</translation>
    </message>
    <message>
        <source>Minutes after start-up</source>
        <translation>Minutes après le démarrage</translation>
    </message>
    <message>
        <source>Minutes before Termination</source>
        <translation>Minutes avant l'arrêt</translation>
    </message>
    <message>
        <source>Custom message</source>
        <translation>Message personnalisé</translation>
    </message>
    <message>
        <source>Drives to eject</source>
        <translation>Lecteurs à éjecter</translation>
    </message>
    <message>
        <source>Folders to clear</source>
        <translation>Dossiers à vider</translation>
    </message>
</context>
<context>
    <name>haltbox::TerminationType</name>
    <message>
        <source>&amp;Log Off</source>
        <translation>Fermer la &amp;session</translation>
    </message>
    <message>
        <source>Logging off on %1 at %2</source>
        <translation>Fermeture de session le %1 à %2</translation>
    </message>
    <message>
        <source>Forcefully Logging off on %1 at %2</source>
        <translation>Fermeture de session forcée le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox is logging off Windows at</source>
        <translation>HaltBox va fermer la session le</translation>
    </message>
    <message>
        <source>HaltBox is forcefully logging off Windows at</source>
        <translation>HaltBox va fermer de force la session le</translation>
    </message>
    <message>
        <source>Are you sure you wish to log off the current user?</source>
        <translation>Voulez-vous vraiment fermer la session de l'utilisateur actuel ?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully log off the current user?</source>
        <translation>Voulez-vous vraiment forcer la fermeture de la session de l'utilisateur actuel ?</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>É&amp;teindre</translation>
    </message>
    <message>
        <source>Shutting down on %1 at %2</source>
        <translation>Arrêt le %1 à %2</translation>
    </message>
    <message>
        <source>Forcefully Shutting down on %1 at %2</source>
        <translation>Arrêt forcé le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox is shutting down this machine at</source>
        <translation>HaltBox va éteindre cet ordinateur le</translation>
    </message>
    <message>
        <source>HaltBox is forcefully shutting down this machine at</source>
        <translation>HaltBox va éteindre de force cet ordinateur le</translation>
    </message>
    <message>
        <source>Are you sure you wish to shut down this machine?</source>
        <translation>Voulez-vous vraiment éteindre cet ordinateur ?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully shut down this machine?</source>
        <translation>Voulez-vous vraiment forcer l'arrêt de cet ordinateur ?</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>&amp;Redémarrer</translation>
    </message>
    <message>
        <source>Rebooting on %1 at %2</source>
        <translation>Redémarrage le %1 à %2</translation>
    </message>
    <message>
        <source>Forcefully Rebooting on %1 at %2</source>
        <translation>Redémarrage forcé le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox is rebooting this machine at</source>
        <translation>HaltBox va redémarrer cet ordinateur le</translation>
    </message>
    <message>
        <source>HaltBox is forcefully rebooting this machine at</source>
        <translation>HaltBox va redémarrer de force cet ordinateur le</translation>
    </message>
    <message>
        <source>Are you sure you wish to reboot this machine?</source>
        <translation>Voulez-vous vraiment redémarrer cet ordinateur ?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully reboot this machine?</source>
        <translation>Voulez-vous vraiment forcer le redémarrage de cet ordinateur ?</translation>
    </message>
    <message>
        <source>HaltBox could not log off the current user: %1.</source>
        <translation>HaltBox n'a pas pu fermer la session de l'utilisateur actuel : %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully log off the current user: %1.</source>
        <translation>HaltBox n'a pas pu forcer la fermeture de la session de l'utilisateur actuel : %1.</translation>
    </message>
    <message>
        <source>HaltBox could not shut down this machine: %1.</source>
        <translation>HaltBox n'a pas pu éteindre cet ordinateur : %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully shut down this machine: %1.</source>
        <translation>HaltBox n'a pas pu forcer l'arrêt de cet ordinateur : %1.</translation>
    </message>
    <message>
        <source>HaltBox could not reboot this machine: %1.</source>
        <translation>HaltBox n'a pas pu redémarrer cet ordinateur : %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully reboot this machine: %1.</source>
        <translation>HaltBox n'a pas pu forcer le redémarrage de cet ordinateur : %1.</translation>
    </message>
</context>
<context>
    <name>haltbox::WindowHelpers</name>
    <message>
        <source>An unexpected error has occured. %1 - %2</source>
        <translation>Une erreur inattendue s'est produite. %1 – %2</translation>
    </message>
</context>
</TS>
