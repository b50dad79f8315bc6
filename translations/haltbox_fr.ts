<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>haltbox::AboutBox</name>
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
        <translation>Images et aide par l&apos;équipe HaltBox</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version&#xa0;:</translation>
    </message>
    <message>
        <source>Visit our Website:</source>
        <translation>Visitez notre site web&#xa0;:</translation>
    </message>
    <message>
        <source>Click to view the Morvane website</source>
        <translation>Cliquez pour ouvrir le site web de Morvane</translation>
    </message>
    <message>
        <source>Send us e-mail:</source>
        <translation>Écrivez-nous&#xa0;:</translation>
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
    <message>
        <source>Morvane - software that keeps time</source>
        <translation>Morvane – des logiciels à l&apos;heure</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Avis</translation>
    </message>
</context>
<context>
    <name>haltbox::Activation</name>
    <message>
        <source>Are you sure you wish to activate Automatic Termination?</source>
        <translation>Voulez-vous vraiment activer l&apos;arrêt automatique&#xa0;?</translation>
    </message>
    <message>
        <source>The date entered for Automatic Termination has already passed. Please specify an alternate date before activating Automatic Termination.</source>
        <translation>La date saisie pour l&apos;arrêt automatique est déjà passée. Indiquez une autre date avant d&apos;activer l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>The time entered for Automatic Termination has already passed. Please specify a different time before activating Automatic Termination.</source>
        <translation>L&apos;heure saisie pour l&apos;arrêt automatique est déjà passée. Indiquez une autre heure avant d&apos;activer l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>The password you have entered is incorrect. Please try again.</source>
        <translation>Le mot de passe saisi est incorrect. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The Password Reminder Question is:

%1

Enter the Answer to the Question below. Note that this is not case sensitive.</source>
        <translation>La question de rappel du mot de passe est&#xa0;:

%1

Saisissez la réponse ci-dessous. Les majuscules et les minuscules ne sont pas distinguées.</translation>
    </message>
    <message>
        <source>Your Password is: 

%1</source>
        <translation>Votre mot de passe est&#xa0;:

%1</translation>
    </message>
    <message>
        <source>The Answer you entered is incorrect. Please try again.</source>
        <translation>La réponse saisie est incorrecte. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The action chosen for Automatic Termination is not available on this machine. Please choose another one in the Automatic Termination Settings.</source>
        <translation>L&apos;action choisie pour l&apos;arrêt automatique n&apos;est pas disponible sur cet ordinateur. Veuillez en choisir une autre dans les paramètres de l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>No such program is running</source>
        <translation>Aucun programme de ce nom n&apos;est en cours d&apos;exécution</translation>
    </message>
    <message>
        <source>This session tells no program how long you have been away.</source>
        <translation>Cette session n&apos;indique à aucun programme depuis combien de temps vous êtes absent.</translation>
    </message>
</context>
<context>
    <name>haltbox::AutomaticTermination</name>
    <message>
        <source>it is not available on this machine</source>
        <translation>elle n&apos;est pas disponible sur cet ordinateur</translation>
    </message>
</context>
<context>
    <name>haltbox::Autostart</name>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>le dossier %1 n&apos;a pas pu être créé</translation>
    </message>
</context>
<context>
    <name>haltbox::CommandLine</name>
    <message>
        <source>haltbox: %1 (see haltbox --help)</source>
        <translation>haltbox : %1 (voir haltbox --help)</translation>
    </message>
    <message>
        <source>--force is given twice</source>
        <translation>--force est donné deux fois</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>donnez une seule commande à la fois</translation>
    </message>
    <message>
        <source>%1 cannot be combined with a command</source>
        <translation>%1 ne peut pas être combiné avec une commande</translation>
    </message>
    <message>
        <source>--force needs --logoff, --reboot or --shutdown</source>
        <translation>--force demande --logoff, --reboot ou --shutdown</translation>
    </message>
    <message>
        <source>--force belongs to --logoff, --reboot or --shutdown</source>
        <translation>--force va avec --logoff, --reboot ou --shutdown</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>argument inattendu : %1</translation>
    </message>
    <message>
        <source>the moment is missing (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)</source>
        <translation>le moment manque (HH:MM[:SS], AAAA-MM-JJ HH:MM[:SS] ou +MINUTES)</translation>
    </message>
    <message>
        <source>not a moment: %1 (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)</source>
        <translation>pas un moment : %1 (HH:MM[:SS], AAAA-MM-JJ HH:MM[:SS] ou +MINUTES)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1 stands alone on its line</source>
        <translation>%1 doit être seul sur sa ligne</translation>
    </message>
    <message>
        <source>--dry-run is given twice</source>
        <translation>--dry-run est donné deux fois</translation>
    </message>
    <message>
        <source>--dry-run needs --logoff, --reboot or --shutdown</source>
        <translation>--dry-run demande --logoff, --reboot ou --shutdown</translation>
    </message>
    <message>
        <source>give one trigger at a time</source>
        <translation>indiquez un seul déclencheur à la fois</translation>
    </message>
    <message>
        <source>%1 needs an argument</source>
        <translation>%1 nécessite un argument</translation>
    </message>
    <message>
        <source>not a process id or a program&apos;s name: %1</source>
        <translation>ni un numéro de processus ni un nom de programme : %1</translation>
    </message>
    <message>
        <source>not a number of minutes from 1 to 999: %1</source>
        <translation>pas un nombre de minutes de 1 à 999 : %1</translation>
    </message>
    <message>
        <source>--latest is given twice</source>
        <translation>--latest est indiqué deux fois</translation>
    </message>
    <message>
        <source>a trigger needs --logoff, --reboot or --shutdown</source>
        <translation>un déclencheur nécessite --logoff, --reboot ou --shutdown</translation>
    </message>
    <message>
        <source>--latest belongs to --after-exit or --after-idle</source>
        <translation>--latest va avec --after-exit ou --after-idle</translation>
    </message>
    <message>
        <source>not a number of minutes from 1 to 120: %1</source>
        <translation>pas un nombre de minutes de 1 à 120 : %1</translation>
    </message>
</context>
<context>
    <name>haltbox::DbusPowerActions</name>
    <message>
        <source>%1 did not answer (%2)</source>
        <translation>%1 n&apos;a pas répondu (%2)</translation>
    </message>
    <message>
        <source>%1 is not running (%2)</source>
        <translation>%1 n&apos;est pas lancé (%2)</translation>
    </message>
    <message>
        <source>%1 refused it (%2)</source>
        <translation>%1 a refusé (%2)</translation>
    </message>
    <message>
        <source>the system bus is not available</source>
        <translation>le bus système n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>no screen locker took logind&apos;s Lock</source>
        <translation>aucun programme de verrouillage de l&apos;écran n&apos;a exécuté l&apos;appel Lock de logind</translation>
    </message>
    <message>
        <source>%1 is not a known action</source>
        <translation>%1 n&apos;est pas une action connue</translation>
    </message>
    <message>
        <source>the session bus is not available</source>
        <translation>le bus de session n&apos;est pas disponible</translation>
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
        <source>%1 did not answer within %2 (%3)</source>
        <translation>%1 n&apos;a pas répondu dans un délai de %2 (%3)</translation>
    </message>
    <message>
        <source>%1 is not running (%2)</source>
        <translation>%1 n&apos;est pas lancé (%2)</translation>
    </message>
    <message>
        <source>%1 refused it (%2)</source>
        <translation>%1 a refusé (%2)</translation>
    </message>
    <message>
        <source>the system bus is not available</source>
        <translation>le bus système n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>the system bus is not available (%1)</source>
        <translation>le bus système n&apos;est pas disponible (%1)</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>HaltBox could not end the session: %1 is not a known exit request.</source>
        <translation>HaltBox n&apos;a pas pu terminer la session&#xa0;: %1 n&apos;est pas une demande de fin connue.</translation>
    </message>
    <message>
        <source>%1 has no call for this request</source>
        <translation>%1 n&apos;a aucun appel pour cette demande</translation>
    </message>
    <message>
        <source>the LXQt session manager</source>
        <translation>le gestionnaire de session LXQt</translation>
    </message>
    <message>
        <source>the MATE session manager</source>
        <translation>le gestionnaire de session MATE</translation>
    </message>
    <message>
        <source>the Cinnamon session manager</source>
        <translation>le gestionnaire de session Cinnamon</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <comment>a decimal number of seconds, such as 0.3</comment>
        <translation>%1&#xa0;s</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n&#xa0;seconde</numerusform>
            <numerusform>%n&#xa0;secondes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::DesktopEntry</name>
    <message>
        <source>Session Timer</source>
        <translation>Minuterie de session</translation>
    </message>
    <message>
        <source>End the desktop session at a chosen moment: log off, reboot or shut down</source>
        <translation>Mettre fin à la session à un moment choisi&#xa0;: fermer la session, redémarrer ou éteindre</translation>
    </message>
    <message>
        <source>shutdown;logoff;reboot;timer;schedule;</source>
        <translation>éteindre;extinction;fermer la session;déconnexion;redémarrer;minuterie;planifier;</translation>
    </message>
    <message>
        <source>Ends the desktop session at a chosen moment</source>
        <translation>Met fin à la session à un moment choisi</translation>
    </message>
    <message>
        <source>End the desktop session at a chosen moment</source>
        <translation>Mettre fin à la session à un moment choisi</translation>
    </message>
    <message>
        <source>HaltBox logs you off, reboots or shuts down the machine at a date, or the next occurrence of a weekday, and a time of day, plainly or forcefully.</source>
        <translation>HaltBox ferme votre session, redémarre ou éteint l&apos;ordinateur à une date, ou au prochain jour de la semaine choisi, et à une heure donnée, normalement ou de force.</translation>
    </message>
    <message>
        <source>Before that it can show a warning, empty chosen folders and eject the media of chosen drives. Deactivation can be forbidden or locked by a password with a reminder. It lives in the notification area, offers immediate commands, and can start with the desktop session and activate itself.</source>
        <translation>Auparavant, il peut afficher un avertissement, vider des dossiers choisis et éjecter les supports de lecteurs choisis. La désactivation peut être interdite ou protégée par un mot de passe avec un aide-mémoire. Il se loge dans la zone de notification, offre des commandes immédiates, et peut démarrer avec la session et s&apos;activer lui-même.</translation>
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
    <name>haltbox::DiskEjectionWindow</name>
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
    <name>haltbox::DisplayTexts</name>
    <message>
        <source>It is strongly recommended that you prepare in advance for Termination to avoid losing unsaved data in any currently running applications.</source>
        <translation>Préparez-vous à l&apos;arrêt à l&apos;avance pour ne pas perdre les données non enregistrées des applications ouvertes.</translation>
    </message>
    <message>
        <source>Automatic Termination has been activated by %1.</source>
        <translation>L&apos;arrêt automatique a été activé par %1.</translation>
    </message>
    <message>
        <source>Automatic Termination has been activated.</source>
        <translation>L&apos;arrêt automatique a été activé.</translation>
    </message>
    <message>
        <source>You cannot deactivate Automatic Termination.</source>
        <translation>Vous ne pouvez pas désactiver l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination with a valid password.</source>
        <translation>Vous pouvez désactiver l&apos;arrêt automatique avec un mot de passe valide.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination.</source>
        <translation>Vous pouvez désactiver l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>Automatic Termination is currently activated.</source>
        <translation>L&apos;arrêt automatique est actuellement activé.</translation>
    </message>
    <message>
        <source>Automatic Termination is currently deactivated.</source>
        <translation>L&apos;arrêt automatique est actuellement désactivé.</translation>
    </message>
    <message>
        <source>HaltBox - Automatic Termination Activated</source>
        <translation>HaltBox – Arrêt automatique activé</translation>
    </message>
    <message>
        <source>HaltBox - WARNING</source>
        <translation>HaltBox – AVERTISSEMENT</translation>
    </message>
    <message>
        <source>Please deactivate Automatic Termination before quitting HaltBox.</source>
        <translation>Veuillez désactiver l&apos;arrêt automatique avant de quitter HaltBox.</translation>
    </message>
    <message>
        <source>Are you sure you wish to quit HaltBox?</source>
        <translation>Voulez-vous vraiment quitter HaltBox&#xa0;?</translation>
    </message>
    <message>
        <source>The help file [%1] could not be found in this application&apos;s directory [%2]. The help file appears to be missing.</source>
        <translation>Le fichier d&apos;aide [%1] est introuvable dans le dossier du programme [%2]. Il semble manquer.</translation>
    </message>
    <message>
        <source>An error was encountered while HaltBox was attempting to load the help file.</source>
        <translation>Une erreur s&apos;est produite pendant que HaltBox chargeait le fichier d&apos;aide.</translation>
    </message>
    <message>
        <source>Your administrator does not allow Automatic Termination to be deactivated.</source>
        <translation>Votre administrateur ne permet pas de désactiver l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Programs that may lose work:</source>
        <translation>Programmes qui risquent de perdre des données non enregistrées&#xa0;:</translation>
    </message>
    <message numerus="yes">
        <source>This window will automatically close in %n seconds.</source>
        <translation>
            <numerusform>Cette fenêtre se fermera automatiquement dans %n&#xa0;seconde.</numerusform>
            <numerusform>Cette fenêtre se fermera automatiquement dans %n&#xa0;secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::ExitWindows</name>
    <message>
        <source>HaltBox could not end the session: the request was refused.</source>
        <translation>HaltBox n&apos;a pas pu terminer la session&#xa0;: la demande a été refusée.</translation>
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
        <translation>Suppression du fichier n°&#xa0;%1…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderClearingWindow</name>
    <message>
        <source>HaltBox - Clearing Folders...</source>
        <translation>HaltBox – Vidage des dossiers…</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderListEditor</name>
    <message>
        <source>The selected folder&apos;s name holds a character that HaltBox cannot keep in its folder list. Please choose another folder.</source>
        <translation>Le nom du dossier choisi contient un caractère que HaltBox ne peut pas garder dans sa liste de dossiers. Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>The selected folder did not answer in time. Please try again.</source>
        <translation>Le dossier choisi n&apos;a pas répondu à temps. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The selected folder was not found. Please try again.</source>
        <translation>Le dossier choisi est introuvable. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The selected folder is the root of the file system, which HaltBox never clears. Please choose another folder.</source>
        <translation>Le dossier choisi est la racine du système de fichiers, que HaltBox ne vide jamais. Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>The selected folder is reached through a symbolic link, and HaltBox never clears a folder through a link. The folder that the link leads to has been added in its place:

%1</source>
        <translation>Le dossier choisi est atteint par un lien symbolique, et HaltBox ne vide jamais un dossier à travers un lien. Le dossier vers lequel mène le lien a été ajouté à sa place&#xa0;:

%1</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; in the list is the root of the file system, which HaltBox never clears. Please remove it from the list.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» de la liste est la racine du système de fichiers, que HaltBox ne vide jamais. Veuillez le retirer de la liste.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; in the list is reached through a symbolic link, and HaltBox never clears a folder through a link. Please remove it from the list and add the folder that the link leads to:

%2</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» de la liste est atteint par un lien symbolique, et HaltBox ne vide jamais un dossier à travers un lien. Veuillez le retirer de la liste et ajouter le dossier vers lequel mène le lien&#xa0;:

%2</translation>
    </message>
    <message>
        <source>No folder entered.</source>
        <translation>Aucun dossier n&apos;a été saisi.</translation>
    </message>
    <message>
        <source>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates Windows? Doing so could be potentially hazardous.</source>
        <translation>Vous avez saisi un répertoire racine. Voulez-vous vraiment le vider lorsque HaltBox met fin à la session&#xa0;? Cela peut être dangereux.</translation>
    </message>
    <message>
        <source>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates Windows?</source>
        <translation>Vous avez saisi un répertoire racine. Voulez-vous vraiment le vider lorsque HaltBox met fin à la session&#xa0;?</translation>
    </message>
    <message>
        <source>There are no folders to remove.</source>
        <translation>Il n&apos;y a aucun dossier à retirer.</translation>
    </message>
    <message>
        <source>Please select a folder first.</source>
        <translation>Veuillez d&apos;abord sélectionner un dossier.</translation>
    </message>
    <message>
        <source>Please select a folder before you click this button.</source>
        <translation>Veuillez sélectionner un dossier avant de cliquer sur ce bouton.</translation>
    </message>
    <message>
        <source>Select a folder which you want emptied when HaltBox Terminates Windows.</source>
        <translation>Choisissez un dossier à vider lorsque HaltBox met fin à la session.</translation>
    </message>
    <message>
        <source>The selected folder is already in the list:

%1</source>
        <translation>Le dossier choisi figure déjà dans la liste&#xa0;:

%1</translation>
    </message>
</context>
<context>
    <name>haltbox::HelpFile</name>
    <message>
        <source>HaltBox cannot open its help file [%1]: this desktop has no program that opens files (xdg-open). Please install the packages xdg-utils and %2 (sudo apt-get install xdg-utils %2), then choose HaltBox Help again.</source>
        <translation>HaltBox ne peut pas ouvrir son fichier d&apos;aide [%1]&#xa0;: ce bureau n&apos;a aucun programme pour ouvrir les fichiers (xdg-open). Installez les paquets xdg-utils et %2 (sudo apt-get install xdg-utils %2), puis choisissez à nouveau «&#xa0;Aide de HaltBox&#xa0;».</translation>
    </message>
    <message>
        <source>HaltBox cannot open its help file [%1]: no program on this computer opens compiled HTML Help files (%2). Please install the help viewer %3 (sudo apt-get install %3), then choose HaltBox Help again.</source>
        <translation>HaltBox ne peut pas ouvrir son fichier d&apos;aide [%1]&#xa0;: aucun programme de cet ordinateur n&apos;ouvre les fichiers d&apos;aide HTML compilés (%2). Installez la visionneuse d&apos;aide %3 (sudo apt-get install %3), puis choisissez à nouveau «&#xa0;Aide de HaltBox&#xa0;».</translation>
    </message>
</context>
<context>
    <name>haltbox::MainWindow</name>
    <message>
        <source>Welcome to HaltBox.</source>
        <translation>Bienvenue dans HaltBox.</translation>
    </message>
    <message>
        <source>Click the &apos;Settings...&apos; button below to set options regarding Automatic Termination.</source>
        <translation>Cliquez sur le bouton «&#xa0;Paramètres…&#xa0;» ci-dessous pour régler l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>Once options have been set, click the &apos;Activate&apos;  button to activate Automatic Termination.</source>
        <translation>Une fois les options réglées, cliquez sur «&#xa0;Activer&#xa0;» pour activer l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>Click the &apos;Menu &gt;&apos; button to display the HaltBox menu.</source>
        <translation>Cliquez sur «&#xa0;Menu &gt;&#xa0;» pour afficher le menu de HaltBox.</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de pa&amp;sse&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Forgot?</source>
        <translation>&amp;Oublié&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Activate</source>
        <translation>&amp;Activer</translation>
    </message>
    <message>
        <source>Toggle activation of Automatic Termination</source>
        <translation>Activer ou désactiver l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Paramètres…</translation>
    </message>
    <message>
        <source>Options regarding Automatic Termination</source>
        <translation>Options de l&apos;arrêt automatique</translation>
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
    <message>
        <source>HaltBox &amp;Now</source>
        <translation>HaltBox mai&amp;ntenant</translation>
    </message>
    <message>
        <source>%1 (needs your password)</source>
        <translation>%1 (nécessite votre mot de passe)</translation>
    </message>
    <message>
        <source>%1 (not available on this machine)</source>
        <translation>%1 (non disponible sur cet ordinateur)</translation>
    </message>
    <message>
        <source>Sn&amp;ooze %1 min</source>
        <translation>R&amp;eporter de %1 min</translation>
    </message>
</context>
<context>
    <name>haltbox::PageTable</name>
    <message>
        <source>Set the visibility of the countdown timer</source>
        <translation>Régler l&apos;affichage du compte à rebours</translation>
    </message>
    <message>
        <source>Allow or disallow users to deactivate Automatic Termination once it has been enabled</source>
        <translation>Autoriser ou non les utilisateurs à désactiver l&apos;arrêt automatique une fois activé</translation>
    </message>
    <message>
        <source>Set which disks you want ejected from their drives on Termination</source>
        <translation>Choisir les disques à éjecter de leurs lecteurs lors de l&apos;arrêt</translation>
    </message>
    <message>
        <source>Set which folders you want emptied at Termination</source>
        <translation>Choisir les dossiers à vider lors de l&apos;arrêt</translation>
    </message>
    <message>
        <source>Set a name to display</source>
        <translation>Choisir un nom à afficher</translation>
    </message>
    <message>
        <source>Password protect the deactivation of Automatic Termination</source>
        <translation>Protéger par mot de passe la désactivation de l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>Set the date or weekday when you want HaltBox to Terminate Windows</source>
        <translation>Choisir la date ou le jour de la semaine où HaltBox doit mettre fin à la session</translation>
    </message>
    <message>
        <source>Set the time when you want HaltBox to Terminate Windows</source>
        <translation>Choisir l&apos;heure à laquelle HaltBox doit mettre fin à la session</translation>
    </message>
    <message>
        <source>Set how HaltBox will Terminate Windows</source>
        <translation>Choisir comment HaltBox met fin à la session</translation>
    </message>
    <message>
        <source>Configure a warning message to tell users about impending Termination</source>
        <translation>Configurer un message qui avertit les utilisateurs de l&apos;arrêt imminent</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>HaltBox Automatic Termination Settings</source>
        <translation>HaltBox – Paramètres de l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>Displays the Welcome screen</source>
        <translation>Affiche l&apos;écran d&apos;accueil</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Compte à rebours</translation>
    </message>
    <message>
        <source>DCT</source>
        <translation>Double-clic</translation>
    </message>
    <message>
        <source>Double Click Termination</source>
        <translation>Arrêt par double-clic</translation>
    </message>
    <message>
        <source>Enable or disable the Double Click Termination feature</source>
        <translation>Activer ou désactiver l&apos;arrêt par double-clic</translation>
    </message>
    <message>
        <source>Deactivation</source>
        <translation>Désactivation</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Éjection</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Password Protect</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Termination Date</source>
        <translation>Date de l&apos;arrêt</translation>
    </message>
    <message>
        <source>Termination Time</source>
        <translation>Heure de l&apos;arrêt</translation>
    </message>
    <message>
        <source>Termination Type</source>
        <translation>Type d&apos;arrêt</translation>
    </message>
    <message>
        <source>Warning Message</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>HaltBox Advanced Settings</source>
        <translation>HaltBox – Paramètres avancés</translation>
    </message>
    <message>
        <source>AT Startup Settings</source>
        <translation>Ouverture de session</translation>
    </message>
    <message>
        <source>Automatic Termination Startup Settings</source>
        <translation>Arrêt automatique à l&apos;ouverture de la session</translation>
    </message>
    <message>
        <source>Options regarding HaltBox starting at Windows startup</source>
        <translation>Options du démarrage de HaltBox à l&apos;ouverture de la session</translation>
    </message>
    <message>
        <source>Confirmation Dialogs</source>
        <translation>Confirmations</translation>
    </message>
    <message>
        <source>Set which actions HaltBox should confirm before performing</source>
        <translation>Choisir les actions que HaltBox fait confirmer avant de les effectuer</translation>
    </message>
    <message>
        <source>Please enable the &apos;Activate Automatic Termination when Windows starts&apos; option before proceeding.</source>
        <translation>Veuillez d&apos;abord activer l&apos;option «&#xa0;Activer l&apos;arrêt automatique à l&apos;ouverture de la session&#xa0;».</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclencheur</translation>
    </message>
    <message>
        <source>Set what brings Termination: the moment, the end of a program, or your absence</source>
        <translation>Choisissez ce qui déclenche la fin&#xa0;: le moment, la fin d&apos;un programme ou votre absence</translation>
    </message>
</context>
<context>
    <name>haltbox::ProductNotice</name>
    <message>
        <source>HaltBox ends your desktop session at the moment you choose: it logs you off, reboots or shuts down the machine, plainly or forcefully.</source>
        <translation>HaltBox termine votre session de bureau au moment que vous choisissez&#xa0;: il ferme la session, redémarre ou éteint l&apos;ordinateur, normalement ou de force.</translation>
    </message>
    <message>
        <source>Before it does, it can warn you, empty the folders you have listed and eject the media of the drives you have chosen.</source>
        <translation>Auparavant, il peut vous avertir, vider les dossiers que vous avez indiqués et éjecter les supports des lecteurs choisis.</translation>
    </message>
    <message>
        <source>Folder clearing removes the files directly inside each listed folder, and nothing else: subfolders stay, and links are removed as links. Choose its folders with care.</source>
        <translation>Le vidage supprime uniquement les fichiers situés directement dans chaque dossier indiqué&#xa0;: les sous-dossiers restent, et les liens sont supprimés en tant que liens. Choisissez ces dossiers avec soin.</translation>
    </message>
    <message>
        <source>Settings are kept for the current user only; haltbox-reg reads and writes them for scripts and for moving them to another machine.</source>
        <translation>Les paramètres ne valent que pour l&apos;utilisateur actuel&#xa0;; haltbox-reg les lit et les écrit pour les scripts et pour les transférer sur un autre ordinateur.</translation>
    </message>
    <message>
        <source>HaltBox comes with no warranty. Save your work before the termination moment: programs that are still running may lose what they have not saved.</source>
        <translation>HaltBox est fourni sans aucune garantie. Enregistrez votre travail avant le moment de l&apos;arrêt&#xa0;: les programmes encore ouverts peuvent perdre ce qui n&apos;a pas été enregistré.</translation>
    </message>
</context>
<context>
    <name>haltbox::ProgramInfo</name>
    <message>
        <source>HaltBox is already running in this session; its window has been shown.</source>
        <translation>HaltBox est déjà lancé dans cette session&#xa0;; sa fenêtre a été affichée.</translation>
    </message>
    <message>
        <source>HaltBox cannot start: another program in this session, which is not HaltBox, holds the name that HaltBox uses on the session bus.</source>
        <translation>HaltBox ne peut pas démarrer&#xa0;: un autre programme de cette session, qui n&apos;est pas HaltBox, occupe le nom que HaltBox utilise sur le bus de session.</translation>
    </message>
    <message>
        <source>HaltBox cannot start: a HaltBox of another user holds this session&apos;s name on the session bus.</source>
        <translation>HaltBox ne peut pas démarrer&#xa0;: un HaltBox d&apos;un autre utilisateur occupe le nom de cette session sur le bus de session.</translation>
    </message>
    <message>
        <source>HaltBox is already running in this session, but did not show its window: it did not answer in time.</source>
        <translation>HaltBox est déjà lancé dans cette session, mais n&apos;a pas affiché sa fenêtre&#xa0;: il n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>Usage: haltbox [/M] [/NS] [/ATA]
       haltbox --logoff|--reboot|--shutdown [--force] WHEN
       haltbox --suspend|--hibernate|--hybrid-sleep|--suspend-then-hibernate|--lock WHEN
       haltbox --logoff|--reboot|--shutdown [--force] --after-exit PID|NAME [--latest WHEN]
       haltbox --logoff|--reboot|--shutdown [--force] --after-idle MINUTES [--latest WHEN]
       haltbox --dry-run --logoff|--reboot|--shutdown [--force] WHEN
       haltbox --cancel
       haltbox --snooze [MINUTES]
       haltbox --status
Ends your desktop session at a moment you choose: logs you off, reboots or shuts down.

  /M         start with the tray icon only; the main window stays hidden
  /NS        show no splash window
  /ATA       activate Automatic Termination at start-up from the start-up settings
  --help     show this help and exit
  --version  show the version and exit

Switches may be written in any case, each introduced by &quot;/&quot; and separated by single
blanks, in any order.

Commands for the HaltBox of this session (one that is started hidden in the tray when none
runs, for an activation):
  --logoff, --reboot, --shutdown WHEN
             activate Automatic Termination of that type at WHEN; everything else
             (warning, folders, drives, deactivation rules, password) comes from the
             Automatic Termination Settings, which are not changed
  --force    with one of them: forcefully
  --suspend, --hibernate, --hybrid-sleep, --suspend-then-hibernate, --lock WHEN
             the same for an action after which the session goes on
  --after-exit PID|NAME, --after-idle MINUTES
             in place of WHEN: when that program (every program of that name) has
             ended, or when you have been away for MINUTES; --latest WHEN at the latest
  --dry-run  before an activation: print what it would do, and do nothing
  --cancel   deactivate, under the deactivation rules; a password is asked on the terminal
  --snooze   put the moment off by MINUTES, or by the settings&apos; snooze minutes
  --status   print activated, moment, type, forced, seconds_left, saves_work (whether
             the desktop&apos;s session manager lets programs save first), policy, snoozes,
             trigger and waiting_for as key=value lines
WHEN is HH:MM[:SS] (today), YYYY-MM-DD HH:MM[:SS] (one argument or two) or +MINUTES
(real minutes from now).

Exit codes of a command: 0 done (--status: activated), 1 no answer or another error,
2 wrong usage, 3 not activated, 4 already activated, 5 the moment has passed,
6 deactivation is not allowed, 7 wrong password, 8 a password is needed and standard input
is not a terminal, 9 fixed by the administrator&apos;s policy, 10 not available on this machine,
11 no snooze allowed now, 12 no such program is running or no idle source.

Settings are kept in $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite; the environment
variable HALTBOX_REGISTRY names another file. haltbox-reg reads, writes, exports and
imports them.
</source>
        <translation>Usage&#xa0;: haltbox [/M] [/NS] [/ATA]
        haltbox --logoff|--reboot|--shutdown [--force] QUAND
        haltbox --suspend|--hibernate|--hybrid-sleep|--suspend-then-hibernate|--lock QUAND
        haltbox --logoff|--reboot|--shutdown [--force] --after-exit PID|NOM [--latest QUAND]
        haltbox --logoff|--reboot|--shutdown [--force] --after-idle MINUTES [--latest QUAND]
        haltbox --dry-run --logoff|--reboot|--shutdown [--force] QUAND
        haltbox --cancel
        haltbox --snooze [MINUTES]
        haltbox --status
Met fin à votre session de bureau au moment choisi&#xa0;: ferme la session, redémarre ou éteint.

  /M         démarrer avec la seule icône de notification&#xa0;; la fenêtre principale reste cachée
  /NS        ne pas afficher l&apos;écran de démarrage
  /ATA       activer l&apos;arrêt automatique au démarrage selon les paramètres de démarrage
  --help     afficher cette aide et quitter
  --version  afficher la version et quitter

Les options s&apos;écrivent en majuscules ou minuscules, chacune précédée de «&#xa0;/&#xa0;» et séparées
par une seule espace, dans n&apos;importe quel ordre.

Commandes pour le HaltBox de cette session (s&apos;il n&apos;y en a pas, un HaltBox est lancé, caché
dans la zone de notification, pour une activation)&#xa0;:
  --logoff, --reboot, --shutdown QUAND
             activer l&apos;arrêt automatique de ce type à QUAND&#xa0;; tout le reste
             (avertissement, dossiers, lecteurs, règles de désactivation, mot de passe)
             vient des paramètres de l&apos;arrêt automatique, qui ne sont pas modifiés
  --force    avec l&apos;une d&apos;elles&#xa0;: de force
  --suspend, --hibernate, --hybrid-sleep, --suspend-then-hibernate, --lock QUAND
             de même pour une action après laquelle la session continue
  --after-exit PID|NOM, --after-idle MINUTES
             à la place de QUAND&#xa0;: quand ce programme (tout programme de ce nom) s&apos;est
             terminé, ou quand vous êtes absent depuis MINUTES&#xa0;; --latest QUAND au plus tard
  --dry-run  avant une activation&#xa0;: écrire ce qu&apos;elle ferait, et ne rien faire
  --cancel   désactiver, selon les règles de désactivation&#xa0;; un mot de passe est demandé
             dans le terminal
  --snooze   reporter le moment de MINUTES, ou des minutes de report des paramètres
  --status   écrire activated, moment, type, forced, seconds_left, saves_work (si le
             gestionnaire de session du bureau laisse d&apos;abord les programmes enregistrer),
             policy, snoozes, trigger et waiting_for en lignes key=value
QUAND vaut HH:MM[:SS] (aujourd&apos;hui), AAAA-MM-JJ HH:MM[:SS] (un argument ou deux) ou
+MINUTES (minutes réelles à partir de maintenant).

Codes de sortie d&apos;une commande&#xa0;: 0 fait (--status&#xa0;: activé), 1 pas de réponse ou autre
erreur, 2 mauvais usage, 3 non activé, 4 déjà activé, 5 le moment est passé,
6 désactivation interdite, 7 mot de passe incorrect, 8 un mot de passe est nécessaire et
l&apos;entrée standard n&apos;est pas un terminal, 9 imposé par la stratégie de l&apos;administrateur,
10 non disponible sur cet ordinateur, 11 aucun report permis maintenant, 12 aucun programme
de ce nom ne tourne ou aucune source d&apos;inactivité.

Les paramètres sont conservés dans $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite&#xa0;; la
variable d&apos;environnement HALTBOX_REGISTRY désigne un autre fichier. haltbox-reg les lit, les
écrit, les exporte et les importe.
</translation>
    </message>
</context>
<context>
    <name>haltbox::RegFile</name>
    <message>
        <source>not a registry file: the first line must be &quot;%1&quot;</source>
        <translation>pas un fichier de registre&#xa0;: la première ligne doit être &quot;%1&quot;</translation>
    </message>
    <message>
        <source>expected a [key] or a &quot;name&quot;=value line</source>
        <translation>une ligne [clé] ou &quot;nom&quot;=valeur est attendue</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the text holds half of a UTF-16 character</source>
        <translation>le texte contient la moitié d&apos;un caractère UTF-16</translation>
    </message>
    <message>
        <source>the file ends inside a UTF-16 character</source>
        <translation>le fichier se termine au milieu d&apos;un caractère UTF-16</translation>
    </message>
    <message>
        <source>the text is neither UTF-8 nor UTF-16 with a byte order mark</source>
        <translation>le texte n&apos;est ni de l&apos;UTF-8 ni de l&apos;UTF-16 avec indicateur d&apos;ordre des octets</translation>
    </message>
    <message>
        <source>a key line must be [key] or [-key]</source>
        <translation>une ligne de clé doit être [clé] ou [-clé]</translation>
    </message>
    <message>
        <source>the key %1 is not under %2</source>
        <translation>la clé %1 n&apos;est pas sous %2</translation>
    </message>
    <message>
        <source>the key name %1 has an empty part</source>
        <translation>le nom de clé %1 a une partie vide</translation>
    </message>
    <message>
        <source>%1 itself cannot be deleted</source>
        <translation>%1 lui-même ne peut pas être supprimé</translation>
    </message>
    <message>
        <source>only \\ and \&quot; may follow a backslash in a quoted text</source>
        <translation>dans un texte entre guillemets, seuls \\ et \&quot; peuvent suivre une barre oblique inverse</translation>
    </message>
    <message>
        <source>a quoted text is not closed</source>
        <translation>un texte entre guillemets n&apos;est pas fermé</translation>
    </message>
    <message>
        <source>a value comes before the first [key]</source>
        <translation>une valeur précède la première [clé]</translation>
    </message>
    <message>
        <source>a value under a key that is being deleted</source>
        <translation>une valeur sous une clé en cours de suppression</translation>
    </message>
    <message>
        <source>expected = after the value name</source>
        <translation>un = est attendu après le nom de la valeur</translation>
    </message>
    <message>
        <source>unexpected text after the quoted value</source>
        <translation>texte inattendu après la valeur entre guillemets</translation>
    </message>
    <message>
        <source>dword: must be followed by 1 to 8 hex digits</source>
        <translation>dword: doit être suivi de 1 à 8 chiffres hexadécimaux</translation>
    </message>
    <message>
        <source>unknown value data (expected &quot;text&quot;, dword:, hex: or -)</source>
        <translation>données de valeur inconnues (&quot;texte&quot;, dword:, hex: ou - attendu)</translation>
    </message>
    <message>
        <source>hex( must be followed by a type of 1 to 8 hex digits and )</source>
        <translation>hex( doit être suivi d&apos;un type de 1 à 8 chiffres hexadécimaux et de )</translation>
    </message>
    <message>
        <source>expected : after hex</source>
        <translation>un : est attendu après hex</translation>
    </message>
    <message>
        <source>the value goes on past the end of the file</source>
        <translation>la valeur continue au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>hex data must be bytes of 1 or 2 hex digits between commas</source>
        <translation>les données hex doivent être des octets de 1 ou 2 chiffres hexadécimaux séparés par des virgules</translation>
    </message>
    <message>
        <source>hex(1) data must be whole UTF-16 characters</source>
        <translation>les données hex(1) doivent être des caractères UTF-16 entiers</translation>
    </message>
    <message>
        <source>hex(1) data is not valid UTF-16</source>
        <translation>les données hex(1) ne sont pas de l&apos;UTF-16 valide</translation>
    </message>
    <message>
        <source>hex(1) data is not valid UTF-8</source>
        <translation>les données hex(1) ne sont pas de l&apos;UTF-8 valide</translation>
    </message>
    <message>
        <source>the key name %1 holds a line break</source>
        <translation>le nom de clé %1 contient un saut de ligne</translation>
    </message>
    <message>
        <source>the value name %1 holds a line break</source>
        <translation>le nom de valeur %1 contient un saut de ligne</translation>
    </message>
    <message>
        <source>the value %1 of %2 holds text that is not valid UTF-8</source>
        <translation>la valeur %1 de %2 contient du texte qui n&apos;est pas de l&apos;UTF-8 valide</translation>
    </message>
</context>
<context>
    <name>haltbox::RegTool</name>
    <message>
        <source>The operation completed successfully.</source>
        <translation>L&apos;opération a réussi.</translation>
    </message>
    <message>
        <source>Usage: haltbox-reg COMMAND ...
Reads and changes HaltBox&apos;s settings store, in the manner of reg.exe.

  query KEY [/v NAME]            show the values and subkeys of KEY, or one value
  add KEY /v NAME [/t TYPE] /d DATA [/f]
                                 set a value; /f overwrites an existing one
  delete KEY [/v NAME] [/f]      delete a key with its subkeys, or one value;
                                 /f deletes without asking
  export KEY FILE [/y]           write KEY and its subkeys to a registry file;
                                 /y overwrites an existing file
  import FILE                    apply a registry file, all of it or nothing
  schema                         print, as JSON, every setting&apos;s name, kind, valid
                                 values, default and the files that may hold it
  --help                         show this text

KEY is HKEY_CURRENT_USER\path or HKCU\path. NAME &quot;&quot; is the key&apos;s default value.
query and export also read the system&apos;s settings, read-only:
HKLM\Software\Morvane\HaltBox (the machine&apos;s defaults, machine.reg, from the
first folder of $XDG_CONFIG_DIRS (/etc/xdg) that holds Morvane/HaltBox/machine.reg) and
HKLM\Software\Policies\Morvane\HaltBox (the policies, policies.reg, from
/etc/xdg/Morvane/HaltBox alone, used only when root alone can change it);
add, delete and import refuse them (exit code 3).
TYPE is REG_SZ (the default), REG_DWORD (DATA decimal or 0x hex) or REG_BINARY
(DATA hex digits, two for each byte). Switches may be written /x or -x, in any case.
</source>
        <translation>Utilisation : haltbox-reg COMMANDE ...
Lit et modifie le magasin de paramètres de HaltBox, à la manière de reg.exe.

  query KEY [/v NAME]            affiche les valeurs et les sous-clés de KEY, ou une valeur
  add KEY /v NAME [/t TYPE] /d DATA [/f]
                                 définit une valeur ; /f remplace une valeur existante
  delete KEY [/v NAME] [/f]      supprime une clé avec ses sous-clés, ou une valeur ;
                                 /f supprime sans demander
  export KEY FILE [/y]           écrit KEY et ses sous-clés dans un fichier de registre ;
                                 /y remplace un fichier existant
  import FILE                    applique un fichier de registre, en entier ou pas du tout
  schema                         affiche en JSON, pour chaque paramètre, son nom, son genre, ses
                                 valeurs valides, sa valeur par défaut et les fichiers qui
                                 peuvent le contenir
  --help                         affiche ce texte

KEY est HKEY_CURRENT_USER\chemin ou HKCU\chemin. NAME &quot;&quot; est la valeur par défaut de la clé.
query et export lisent aussi les paramètres du système, en lecture seule :
HKLM\Software\Morvane\HaltBox (les valeurs par défaut de la machine, machine.reg, tirées du
premier dossier de $XDG_CONFIG_DIRS (/etc/xdg) qui contient Morvane/HaltBox/machine.reg) et
HKLM\Software\Policies\Morvane\HaltBox (les stratégies, policies.reg, tirées de
/etc/xdg/Morvane/HaltBox seul, utilisées seulement si root seul peut le modifier) ;
add, delete et import les refusent (code de sortie 3).
TYPE est REG_SZ (par défaut), REG_DWORD (DATA en décimal ou en hexadécimal avec 0x) ou REG_BINARY
(DATA en chiffres hexadécimaux, deux par octet). Les options s&apos;écrivent /x ou -x, en majuscules
ou en minuscules.
</translation>
    </message>
    <message>
        <source>the key or value does not exist</source>
        <translation>la clé ou la valeur n&apos;existe pas</translation>
    </message>
    <message>
        <source>access is denied</source>
        <translation>accès refusé</translation>
    </message>
    <message>
        <source>only HKEY_CURRENT_USER is available</source>
        <translation>seule HKEY_CURRENT_USER est disponible</translation>
    </message>
    <message>
        <source>the settings store stayed busy; try again</source>
        <translation>le magasin de paramètres est resté occupé&#xa0;; réessayez</translation>
    </message>
    <message>
        <source>invalid parameter</source>
        <translation>paramètre non valide</translation>
    </message>
    <message>
        <source>invalid key name</source>
        <translation>nom de clé non valide</translation>
    </message>
    <message>
        <source>the settings store is damaged</source>
        <translation>le magasin de paramètres est endommagé</translation>
    </message>
    <message>
        <source>the settings store cannot be opened</source>
        <translation>le magasin de paramètres ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>the settings store cannot be read</source>
        <translation>le magasin de paramètres ne peut pas être lu</translation>
    </message>
    <message>
        <source>the settings store cannot be written</source>
        <translation>le magasin de paramètres ne peut pas être écrit</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
    <message>
        <source>%1 (see haltbox-reg --help)</source>
        <translation>%1 (voir haltbox-reg --help)</translation>
    </message>
    <message>
        <source>%1 is read-only: the system&apos;s settings are the files machine.reg and policies.reg that an administrator writes; nothing was changed</source>
        <translation>%1 est en lecture seule&#xa0;: les paramètres du système sont les fichiers machine.reg et policies.reg qu&apos;écrit un administrateur&#xa0;; rien n&apos;a été modifié</translation>
    </message>
    <message>
        <source>%1 holds keys of HKEY_LOCAL_MACHINE, which is read-only: the system&apos;s settings are the files machine.reg and policies.reg that an administrator writes; nothing was changed</source>
        <translation>%1 contient des clés de HKEY_LOCAL_MACHINE, qui est en lecture seule&#xa0;: les paramètres du système sont les fichiers machine.reg et policies.reg qu&apos;écrit un administrateur&#xa0;; rien n&apos;a été modifié</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est donné deux fois</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>unknown switch %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>commande inconnue %1</translation>
    </message>
    <message>
        <source>/%1 does not belong to %2</source>
        <translation>/%1 ne va pas avec %2</translation>
    </message>
    <message>
        <source>the command is: haltbox-reg %1</source>
        <translation>la commande est&#xa0;: haltbox-reg %1</translation>
    </message>
    <message>
        <source>only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are available, not %1</source>
        <translation>seules HKEY_CURRENT_USER et HKEY_LOCAL_MACHINE sont disponibles, pas %1</translation>
    </message>
    <message>
        <source>invalid key name %1: it must begin with HKEY_CURRENT_USER or HKCU, HKEY_LOCAL_MACHINE or HKLM</source>
        <translation>nom de clé non valide %1&#xa0;: il doit commencer par HKEY_CURRENT_USER ou HKCU, HKEY_LOCAL_MACHINE ou HKLM</translation>
    </message>
    <message>
        <source>invalid key name %1: it has an empty part</source>
        <translation>nom de clé non valide %1&#xa0;: il a une partie vide</translation>
    </message>
    <message>
        <source>the key %1 does not exist (HKEY_LOCAL_MACHINE holds only Software\Morvane\HaltBox and Software\Policies\Morvane\HaltBox)</source>
        <translation>la clé %1 n&apos;existe pas (HKEY_LOCAL_MACHINE ne contient que Software\Morvane\HaltBox et Software\Policies\Morvane\HaltBox)</translation>
    </message>
    <message>
        <source>the key %1 does not exist: no system file %2 is there</source>
        <translation>la clé %1 n&apos;existe pas&#xa0;: il n&apos;y a pas de fichier système %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the value %1 does not exist in %2</source>
        <translation>la valeur %1 n&apos;existe pas dans %2</translation>
    </message>
    <message>
        <source>the key %1 does not exist</source>
        <translation>la clé %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>invalid REG_DWORD data %1: give a number from 0 to 4294967295, in decimal or as 0x hex</source>
        <translation>données REG_DWORD non valides %1&#xa0;: donnez un nombre de 0 à 4294967295, en décimal ou en hexadécimal avec 0x</translation>
    </message>
    <message>
        <source>invalid REG_BINARY data %1: give hex digits, two for each byte</source>
        <translation>données REG_BINARY non valides %1&#xa0;: donnez des chiffres hexadécimaux, deux par octet</translation>
    </message>
    <message>
        <source>unknown type %1: use REG_SZ, REG_DWORD or REG_BINARY</source>
        <translation>type inconnu %1&#xa0;: utilisez REG_SZ, REG_DWORD ou REG_BINARY</translation>
    </message>
    <message>
        <source>the value %1 already exists in %2; add /f to overwrite it</source>
        <translation>la valeur %1 existe déjà dans %2&#xa0;; ajoutez /f pour la remplacer</translation>
    </message>
    <message>
        <source>%1 is set by your administrator&apos;s policy; the value written here has no effect while the policy holds</source>
        <translation>%1 est fixé par une stratégie de votre administrateur&#xa0;; la valeur écrite ici reste sans effet tant que la stratégie s&apos;applique</translation>
    </message>
    <message>
        <source>%1 (Yes/No) </source>
        <extracomment>A question that asks for &quot;yes&quot; or &quot;y&quot; (or the translated &quot;yes&quot; or its first letter).</extracomment>
        <translation>%1 (Oui/Non) </translation>
    </message>
    <message>
        <source>yes</source>
        <extracomment>The answer to a question that confirms it; its first letter does too, as do &quot;yes&quot; and &quot;y&quot;.</extracomment>
        <translation>oui</translation>
    </message>
    <message>
        <source>HKEY_CURRENT_USER itself cannot be deleted</source>
        <translation>HKEY_CURRENT_USER elle-même ne peut pas être supprimée</translation>
    </message>
    <message>
        <source>Delete the value %1 of %2?</source>
        <translation>Supprimer la valeur %1 de %2&#xa0;?</translation>
    </message>
    <message>
        <source>Delete the key %1 and all its subkeys?</source>
        <translation>Supprimer la clé %1 et toutes ses sous-clés&#xa0;?</translation>
    </message>
    <message>
        <source>nothing was deleted</source>
        <translation>rien n&apos;a été supprimé</translation>
    </message>
    <message>
        <source>%1 already exists; add /y to overwrite it</source>
        <translation>%1 existe déjà&#xa0;; ajoutez /y pour le remplacer</translation>
    </message>
    <message>
        <source>%1 is not a regular file; an export writes only to a new file or over a regular file</source>
        <translation>%1 n&apos;est pas un fichier ordinaire&#xa0;; un export n&apos;écrit que dans un nouveau fichier ou par-dessus un fichier ordinaire</translation>
    </message>
    <message>
        <source>cannot export: %1</source>
        <translation>exportation impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a registry file</source>
        <translation>%1 est trop volumineux pour un fichier de registre</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>aucune commande donnée</translation>
    </message>
    <message>
        <source>argument %1 is not valid UTF-8; nothing was done</source>
        <translation>l&apos;argument %1 n&apos;est pas de l&apos;UTF-8 valide&#xa0;; rien n&apos;a été fait</translation>
    </message>
</context>
<context>
    <name>haltbox::SessionCommands</name>
    <message>
        <source>HaltBox is not running in this session; Automatic Termination is not activated.</source>
        <translation>HaltBox n&apos;est pas lancé dans cette session&#xa0;; l&apos;arrêt automatique n&apos;est pas activé.</translation>
    </message>
    <message>
        <source>Automatic Termination is not activated.</source>
        <translation>L&apos;arrêt automatique n&apos;est pas activé.</translation>
    </message>
    <message>
        <source>The moment and the type of Automatic Termination are set by your administrator.</source>
        <translation>Le moment et le type de l&apos;arrêt automatique sont définis par votre administrateur.</translation>
    </message>
    <message>
        <source>not a type and a moment of HaltBox</source>
        <translation>pas un type et un moment de HaltBox</translation>
    </message>
    <message>
        <source>Automatic Termination is already activated.</source>
        <translation>L&apos;arrêt automatique est déjà activé.</translation>
    </message>
    <message>
        <source>HaltBox is ending the session already.</source>
        <translation>HaltBox est déjà en train de mettre fin à la session.</translation>
    </message>
    <message>
        <source>You cannot deactivate Automatic Termination.</source>
        <translation>Vous ne pouvez pas désactiver l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination with a valid password.</source>
        <translation>Vous pouvez désactiver l&apos;arrêt automatique avec un mot de passe valide.</translation>
    </message>
    <message>
        <source>HaltBox did not answer: %1</source>
        <translation>HaltBox n&apos;a pas répondu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The program that holds the session is not this user&apos;s.</source>
        <translation>Le programme qui tient la session n&apos;appartient pas à cet utilisateur.</translation>
    </message>
    <message>
        <source>Deactivation password: </source>
        <translation>Mot de passe de désactivation&#xa0;: </translation>
    </message>
    <message>
        <source>A password is needed to deactivate Automatic Termination, and standard input is not a terminal.</source>
        <translation>Un mot de passe est nécessaire pour désactiver l&apos;arrêt automatique, et l&apos;entrée standard n&apos;est pas un terminal.</translation>
    </message>
    <message>
        <source>Automatic Termination deactivated.</source>
        <translation>Arrêt automatique désactivé.</translation>
    </message>
    <message>
        <source>HaltBox could not be started in this session.</source>
        <translation>HaltBox n&apos;a pas pu être lancé dans cette session.</translation>
    </message>
    <message>
        <source>HaltBox did not answer in time; nothing was done.</source>
        <translation>HaltBox n&apos;a pas répondu à temps&#xa0;; rien n&apos;a été fait.</translation>
    </message>
    <message>
        <source>The session bus cannot be reached, so no HaltBox of this session can be asked; nothing was done.</source>
        <translation>Le bus de session est injoignable, aucun HaltBox de cette session ne peut donc être interrogé&#xa0;; rien n&apos;a été fait.</translation>
    </message>
    <message>
        <source>HaltBox cannot be started here: no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set); nothing was done.</source>
        <translation>HaltBox ne peut pas être lancé ici&#xa0;: aucun affichage n&apos;est indiqué (ni DISPLAY ni WAYLAND_DISPLAY n&apos;est défini)&#xa0;; rien n&apos;a été fait.</translation>
    </message>
    <message>
        <source>HaltBox cannot be started here: the display cannot be opened (%1); nothing was done.</source>
        <translation>HaltBox ne peut pas être lancé ici&#xa0;: l&apos;affichage ne peut pas être ouvert (%1)&#xa0;; rien n&apos;a été fait.</translation>
    </message>
    <message>
        <source>Automatic Termination has no moment yet to put off.</source>
        <translation>L&apos;arrêt automatique n&apos;a pas encore de moment à reporter.</translation>
    </message>
    <message>
        <source>Automatic Termination may not be snoozed.</source>
        <translation>L&apos;arrêt automatique ne peut pas être reporté.</translation>
    </message>
    <message>
        <source>Every snooze allowed has been taken.</source>
        <translation>Tous les reports permis ont déjà été utilisés.</translation>
    </message>
    <message>
        <source>Your administrator does not allow Automatic Termination to be put off any further.</source>
        <translation>Votre administrateur ne permet pas de reporter davantage l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>not a number of minutes from 1 to 120</source>
        <translation>pas un nombre de minutes de 1 à 120</translation>
    </message>
    <message>
        <source>The session is already ending.</source>
        <translation>La session est déjà en train de se terminer.</translation>
    </message>
    <message>
        <source>Automatic Termination activated: %1.</source>
        <translation>Arrêt automatique activé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 is not available on this machine.</source>
        <translation>%1 n&apos;est pas disponible sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Automatic Termination put off: now at %1.</source>
        <translation>Arrêt automatique reporté : désormais à %1.</translation>
    </message>
    <message>
        <source>Automatic Termination activated: %1, waiting for %2.</source>
        <translation>Arrêt automatique activé : %1, en attente de %2.</translation>
    </message>
</context>
<context>
    <name>haltbox::SessionEndWatch</name>
    <message>
        <source>The shutdown was cancelled, probably by a program with unsaved work</source>
        <translation>L&apos;extinction a été annulée, probablement par un programme dont le travail n&apos;est pas enregistré</translation>
    </message>
    <message>
        <source>The reboot was cancelled, probably by a program with unsaved work</source>
        <translation>Le redémarrage a été annulé, probablement par un programme dont le travail n&apos;est pas enregistré</translation>
    </message>
    <message>
        <source>The log off was cancelled, probably by a program with unsaved work</source>
        <translation>La fermeture de session a été annulée, probablement par un programme dont le travail n&apos;est pas enregistré</translation>
    </message>
</context>
<context>
    <name>haltbox::SessionIdleMonitor</name>
    <message>
        <source>The idle time of the session is still being looked for.</source>
        <translation>La durée d&apos;inactivité de la session est encore en cours de recherche.</translation>
    </message>
    <message>
        <source>This Wayland session tells no program how long the user has been idle.</source>
        <translation>Cette session Wayland n&apos;indique à aucun programme depuis combien de temps l&apos;utilisateur est inactif.</translation>
    </message>
    <message>
        <source>This session tells no program how long the user has been idle.</source>
        <translation>Cette session n&apos;indique à aucun programme depuis combien de temps l&apos;utilisateur est inactif.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Displays current date and time</source>
        <translation>Affiche la date et l&apos;heure actuelles</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>HaltBox Automatic Termination Settings</source>
        <translation>HaltBox – Paramètres de l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Paramètres avancés</translation>
    </message>
    <message>
        <source>HaltBox could not save the settings: %1 (%2). Nothing has been closed; you may try again or cancel.</source>
        <translation>HaltBox n&apos;a pas pu enregistrer les paramètres&#xa0;: %1 (%2). Rien n&apos;a été fermé&#xa0;; vous pouvez réessayer ou annuler.</translation>
    </message>
    <message>
        <source>the start-up entry could not be changed</source>
        <translation>l&apos;entrée de démarrage automatique n&apos;a pas pu être modifiée</translation>
    </message>
    <message>
        <source>writing the settings to %1 failed</source>
        <translation>l&apos;écriture des paramètres dans %1 a échoué</translation>
    </message>
    <message>
        <source>Are you sure you wish to save changes?</source>
        <translation>Voulez-vous vraiment enregistrer les modifications&#xa0;?</translation>
    </message>
    <message>
        <source>Set by your administrator.</source>
        <translation>Défini par votre administrateur.</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Set by your administrator (group %1).</source>
        <translation>Défini par votre administrateur (groupe %1).</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsLoad</name>
    <message>
        <source>the settings store</source>
        <translation>le magasin des paramètres</translation>
    </message>
    <message>
        <source>HaltBox could not read its settings from %1: %2.</source>
        <translation>HaltBox n&apos;a pas pu lire ses paramètres depuis %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The default settings are shown, and Automatic Termination was not activated at start-up.</source>
        <translation>Les paramètres par défaut sont affichés, et l&apos;arrêt automatique n&apos;a pas été activé au démarrage.</translation>
    </message>
    <message>
        <source>The default settings are shown.</source>
        <translation>Les paramètres par défaut sont affichés.</translation>
    </message>
    <message>
        <source>The damaged file is kept: the next time settings are saved it is renamed to %1 beside it, and a fresh store is started.</source>
        <translation>Le fichier endommagé est conservé&#xa0;: au prochain enregistrement des paramètres, il est renommé en %1 à côté, et un nouveau magasin est créé.</translation>
    </message>
    <message>
        <source>The file is left as it is.</source>
        <translation>Le fichier est laissé tel quel.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsPage</name>
    <message>
        <source>Welcome to HaltBox&apos;s Automatic Termination Settings dialog. Here you will be able to set a multitude of options regarding HaltBox&apos;s behaviour when Automatic Termination is enabled, and what happens after Termination.</source>
        <translation>Bienvenue dans les paramètres de l&apos;arrêt automatique de HaltBox. Vous pouvez y régler de nombreuses options sur le comportement de HaltBox lorsque l&apos;arrêt automatique est activé, et sur ce qui se passe lors de l&apos;arrêt.</translation>
    </message>
    <message>
        <source>Welcome to HaltBox&apos;s Advanced Settings dialog. Here you will be able to set a multitude of advanced options regarding HaltBox&apos;s behaviour, and set Automatic Termination to be activated when Windows starts.</source>
        <translation>Bienvenue dans les paramètres avancés de HaltBox. Vous pouvez y régler de nombreuses options avancées sur le comportement de HaltBox, et faire activer l&apos;arrêt automatique à l&apos;ouverture de la session.</translation>
    </message>
    <message>
        <source>Navigate through the various option screens by using the list at left. Hover the mouse cursor over the item in question to view a short description, and click on an item to view the option screen.</source>
        <translation>Passez d&apos;un écran d&apos;options à l&apos;autre avec la liste de gauche. Placez le pointeur sur un élément pour en voir une courte description, et cliquez dessus pour afficher son écran.</translation>
    </message>
    <message>
        <source>Once you are done making changes, click &apos;OK&apos; below to save changes and exit this dialog. Alternatively, click &apos;Cancel&apos; to discard all changes and close this dialog.</source>
        <translation>Une fois vos modifications terminées, cliquez sur «&#xa0;OK&#xa0;» ci-dessous pour les enregistrer et quitter cette fenêtre. Cliquez sur «&#xa0;Annuler&#xa0;» pour abandonner toutes les modifications et fermer la fenêtre.</translation>
    </message>
    <message>
        <source>Display &amp;Countdown</source>
        <translation>Afficher le &amp;compte à rebours</translation>
    </message>
    <message>
        <source>Display a countdown timer (toggle)</source>
        <translation>Afficher un compte à rebours (oui/non)</translation>
    </message>
    <message>
        <source>The Countdown feature can display the remaining time before Termination. If you want to display the countdown timer, the check the &apos;Display Countdown&apos; checkbox. If you do not want to see the timer, then uncheck the checkbox.</source>
        <translation>Le compte à rebours peut afficher le temps restant avant l&apos;arrêt. Pour l&apos;afficher, cochez la case «&#xa0;Afficher le compte à rebours&#xa0;». Si vous ne voulez pas le voir, décochez la case.</translation>
    </message>
    <message>
        <source>Enable &amp;Double Click Termination</source>
        <translation>Activer l&apos;arrêt par &amp;double-clic</translation>
    </message>
    <message>
        <source>Enable Double Click Termination (toggle)</source>
        <translation>Activer l&apos;arrêt par double-clic (oui/non)</translation>
    </message>
    <message>
        <source>Double Click Termination (DCT) allows you to Terminate Windows with a quick double-click on HaltBox&apos;s system tray icon.</source>
        <translation>L&apos;arrêt par double-clic vous permet de mettre fin à la session d&apos;un double-clic rapide sur l&apos;icône de HaltBox dans la zone de notification.</translation>
    </message>
    <message>
        <source>The method of Termination will depend on what you set for the Termination Type.</source>
        <translation>La manière d&apos;arrêter dépend de ce que vous avez choisi comme type d&apos;arrêt.</translation>
    </message>
    <message>
        <source>Password pro&amp;tect deactivation</source>
        <translation>Protéger la &amp;désactivation par mot de passe</translation>
    </message>
    <message>
        <source>Password protect the deactivation of Automatic Termination (toggle)</source>
        <translation>Protéger par mot de passe la désactivation de l&apos;arrêt automatique (oui/non)</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de pa&amp;sse&#xa0;:</translation>
    </message>
    <message>
        <source>Enter a password</source>
        <translation>Saisissez un mot de passe</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>&amp;Masquer</translation>
    </message>
    <message>
        <source>Hide the password behind asterixes (*) (toggle)</source>
        <translation>Cacher le mot de passe derrière des astérisques (*) (oui/non)</translation>
    </message>
    <message>
        <source>Reminder &amp;Question:</source>
        <translation>&amp;Question de rappel&#xa0;:</translation>
    </message>
    <message>
        <source>Question that will be presented in case the password is forgotten</source>
        <translation>Question posée si le mot de passe est oublié</translation>
    </message>
    <message>
        <source>Reminder &amp;Answer:</source>
        <translation>Ré&amp;ponse de rappel&#xa0;:</translation>
    </message>
    <message>
        <source>Answer for the above question</source>
        <translation>Réponse à la question ci-dessus</translation>
    </message>
    <message>
        <source>If you elected to allow the deactivation of Automatic Termination, then you can lock the deactivation with a password so that only users who know the password can deactivate Automatic Termination.</source>
        <translation>Si vous avez autorisé la désactivation de l&apos;arrêt automatique, vous pouvez la verrouiller par un mot de passe&#xa0;: seuls les utilisateurs qui le connaissent pourront alors désactiver l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>Use Reminders just in case you forget the password.</source>
        <translation>Utilisez le rappel au cas où vous oublieriez le mot de passe.</translation>
    </message>
    <message>
        <source>&amp;Allow users to deactivate Automatic Termination</source>
        <translation>&amp;Autoriser les utilisateurs à désactiver l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>Allow the deactivation of Automatic Termination (toggle)</source>
        <translation>Autoriser la désactivation de l&apos;arrêt automatique (oui/non)</translation>
    </message>
    <message>
        <source>Checking this option will allow users (including yourself) to deactivate Automatic Termination once it has been activated.</source>
        <translation>Cette option permet aux utilisateurs (vous y compris) de désactiver l&apos;arrêt automatique une fois qu&apos;il a été activé.</translation>
    </message>
    <message>
        <source>If you uncheck this option, you and other users will not be able to stop the Termination sequence once Automatic Termination is activated.</source>
        <translation>Si vous décochez cette option, ni vous ni les autres utilisateurs ne pourrez interrompre l&apos;arrêt une fois l&apos;arrêt automatique activé.</translation>
    </message>
    <message>
        <source>It is recommended that you allow the deactivation of Automatic Termination.</source>
        <translation>Il est recommandé d&apos;autoriser la désactivation de l&apos;arrêt automatique.</translation>
    </message>
    <message>
        <source>Perform disk &amp;ejection when Terminating</source>
        <translation>É&amp;jecter des disques lors de l&apos;arrêt</translation>
    </message>
    <message>
        <source>Eject the selected disks when Terminating (toggle)</source>
        <translation>Éjecter les disques choisis lors de l&apos;arrêt (oui/non)</translation>
    </message>
    <message>
        <source>List of ejectable drives</source>
        <translation>Liste des lecteurs éjectables</translation>
    </message>
    <message>
        <source>Disk Ejection allows HaltBox to attempt to eject removable disks from their drives before HaltBox Terminates Windows.</source>
        <translation>L&apos;éjection permet à HaltBox d&apos;essayer d&apos;éjecter les disques amovibles de leurs lecteurs avant de mettre fin à la session.</translation>
    </message>
    <message>
        <source>Put a check next to the drive(s) you want ejected before HaltBox Terminates Windows.</source>
        <translation>Cochez le ou les lecteurs à éjecter avant que HaltBox mette fin à la session.</translation>
    </message>
    <message>
        <source>This drive is not attached now; it stays chosen.</source>
        <translation>Ce lecteur n&apos;est pas branché pour l&apos;instant&#xa0;; il reste choisi.</translation>
    </message>
    <message>
        <source>The drives cannot be listed now: the drive service did not answer. Letters kept above stay chosen.</source>
        <translation>Les lecteurs ne peuvent pas être listés pour l&apos;instant&#xa0;: le service des lecteurs n&apos;a pas répondu. Les lettres gardées ci-dessus restent choisies.</translation>
    </message>
    <message>
        <source>&amp;Clear selected folders when Terminating</source>
        <translation>&amp;Vider les dossiers choisis lors de l&apos;arrêt</translation>
    </message>
    <message>
        <source>Clear folders when Terminating (toggle)</source>
        <translation>Vider des dossiers lors de l&apos;arrêt (oui/non)</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nom du dossier</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Add the selected folder to the list</source>
        <translation>Ajouter le dossier choisi à la liste</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Remove the selected folder from the list</source>
        <translation>Retirer de la liste le dossier sélectionné</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir…</translation>
    </message>
    <message>
        <source>Browse for a folder</source>
        <translation>Chercher un dossier</translation>
    </message>
    <message>
        <source>List of folders to be emptied at Termination</source>
        <translation>Liste des dossiers à vider lors de l&apos;arrêt</translation>
    </message>
    <message>
        <source>HaltBox can clear selected folders when Terminating Windows. Add or remove paths to folders above, or click &apos;Browse...&apos; to select a folder from the Browse Folder dialog.</source>
        <translation>HaltBox peut vider des dossiers choisis lorsqu&apos;il met fin à la session. Ajoutez ou retirez ci-dessus les chemins des dossiers, ou cliquez sur «&#xa0;Parcourir…&#xa0;» pour choisir un dossier dans la fenêtre de sélection.</translation>
    </message>
    <message>
        <source>&amp;Use Name</source>
        <translation>&amp;Utiliser un nom</translation>
    </message>
    <message>
        <source>Display a Name (toggle)</source>
        <translation>Afficher un nom (oui/non)</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Enter a name</source>
        <translation>Saisissez un nom</translation>
    </message>
    <message>
        <source>Want to be famous? Then enter your name above!</source>
        <translation>Envie de célébrité&#xa0;? Alors saisissez votre nom ci-dessus&#xa0;!</translation>
    </message>
    <message>
        <source>Just joking. HaltBox can display a name so that users can see who activated Automatic Termination. Enter that name above.</source>
        <translation>Je plaisante. HaltBox peut afficher un nom pour que les utilisateurs voient qui a activé l&apos;arrêt automatique. Saisissez ce nom ci-dessus.</translation>
    </message>
    <message>
        <source>Use &amp;Date</source>
        <translation>Par &amp;date</translation>
    </message>
    <message>
        <source>Use a Date for Termination</source>
        <translation>Utiliser une date pour l&apos;arrêt</translation>
    </message>
    <message>
        <source>Use &amp;Weekday</source>
        <translation>Par &amp;jour de la semaine</translation>
    </message>
    <message>
        <source>Use a Weekday for Termination</source>
        <translation>Utiliser un jour de la semaine pour l&apos;arrêt</translation>
    </message>
    <message>
        <source>Da&amp;te</source>
        <translation>Da&amp;te</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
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
        <source>Wee&amp;kday</source>
        <translation>Jour de la se&amp;maine</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Jour de la semaine</translation>
    </message>
    <message>
        <source>Select the date when you want HaltBox to Terminate Windows. Either enter a Date, or select a Weekday.</source>
        <translation>Choisissez le jour où HaltBox doit mettre fin à la session&#xa0;: saisissez une date ou choisissez un jour de la semaine.</translation>
    </message>
    <message>
        <source>On the same day</source>
        <translation>Le jour même</translation>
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
        <source>When would you like HaltBox to Terminate Windows? Enter the time above, in HH:MM:SS 24 hour format.</source>
        <translation>Quand HaltBox doit-il mettre fin à la session&#xa0;? Saisissez l&apos;heure ci-dessus au format 24&#xa0;heures HH:MM:SS.</translation>
    </message>
    <message>
        <source>For example, to Terminate Windows at 11:37 pm, enter 23:37:00.</source>
        <translation>Par exemple, pour mettre fin à la session à 23&#xa0;h&#xa0;37, saisissez 23:37:00.</translation>
    </message>
    <message>
        <source>Use &amp;exact time</source>
        <translation>Utiliser une heure &amp;exacte</translation>
    </message>
    <message>
        <source>Tell HaltBox to Terminate Windows at an exact time</source>
        <translation>Faire mettre fin à la session par HaltBox à une heure exacte</translation>
    </message>
    <message>
        <source>Use time &amp;after</source>
        <translation>Utiliser un &amp;délai</translation>
    </message>
    <message>
        <source>Tell HaltBox to Terminate Windows after however many minutes</source>
        <translation>Faire mettre fin à la session par HaltBox après un nombre de minutes</translation>
    </message>
    <message>
        <source>Exact Time</source>
        <translation>Heure exacte</translation>
    </message>
    <message>
        <source>Terminate Windows a&amp;t:</source>
        <translation>&amp;Fin de la session à&#xa0;:</translation>
    </message>
    <message>
        <source>Time After</source>
        <translation>Délai</translation>
    </message>
    <message>
        <source>When would you like HaltBox to Terminate Windows? To Terminate Windows at a specific time, enter the exact time in HH:MM:SS format. To Terminate Windows a set number of minutes after it starts, enter the value (in minutes) in the Time After slot.</source>
        <translation>Quand HaltBox doit-il mettre fin à la session&#xa0;? Pour y mettre fin à une heure précise, saisissez l&apos;heure exacte au format HH:MM:SS. Pour y mettre fin un certain nombre de minutes après son ouverture, saisissez ce nombre de minutes dans le champ «&#xa0;Délai&#xa0;».</translation>
    </message>
    <message>
        <source>&amp;Force Termination</source>
        <translation>&amp;Forcer l&apos;arrêt</translation>
    </message>
    <message>
        <source>Force the Termination of Windows</source>
        <translation>Forcer la fin de la session</translation>
    </message>
    <message>
        <source>&amp;Reboot machine</source>
        <translation>&amp;Redémarrer l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Reboot the computer</source>
        <translation>Redémarrer l&apos;ordinateur</translation>
    </message>
    <message>
        <source>&amp;Log Off current User</source>
        <translation>Fermer la &amp;session de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Log Off the current user</source>
        <translation>Fermer la session de l&apos;utilisateur actuel</translation>
    </message>
    <message>
        <source>&amp;Shutdown machine</source>
        <translation>É&amp;teindre l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Shut down the computer</source>
        <translation>Éteindre l&apos;ordinateur</translation>
    </message>
    <message>
        <source>How do you want HaltBox to Terminate Windows? Check &apos;Force Termination&apos; if you want Termination to be forced - that is, applications are forcefully terminated. Note that you could lose any unsaved information in applications that are open when HaltBox forcefully Terminates Windows.</source>
        <translation>Comment HaltBox doit-il mettre fin à la session&#xa0;? Cochez «&#xa0;Forcer l&apos;arrêt&#xa0;» si l&apos;arrêt doit être forcé, c&apos;est-à-dire si les applications doivent être fermées de force. Notez que vous pourriez perdre les données non enregistrées des applications encore ouvertes lorsque HaltBox met fin de force à la session.</translation>
    </message>
    <message>
        <source>Select either Reboot, Log Off, or Shutdown. This is how HaltBox will Terminate Windows.</source>
        <translation>Choisissez Redémarrer, Fermer la session ou Éteindre&#xa0;: c&apos;est ainsi que HaltBox mettra fin à la session.</translation>
    </message>
    <message>
        <source>Display &amp;warning message</source>
        <translation>Afficher un &amp;avertissement</translation>
    </message>
    <message>
        <source>Display a warning message to warn of impending Termination (toggle)</source>
        <translation>Afficher un message qui avertit de l&apos;arrêt imminent (oui/non)</translation>
    </message>
    <message>
        <source>Number of minutes prior to Termination to display warning message</source>
        <translation>Nombre de minutes avant l&apos;arrêt où le message d&apos;avertissement s&apos;affiche</translation>
    </message>
    <message>
        <source>Custom &amp;Message:</source>
        <translation>&amp;Message personnalisé&#xa0;:</translation>
    </message>
    <message>
        <source>Use a custom message (toggle)</source>
        <translation>Utiliser un message personnalisé (oui/non)</translation>
    </message>
    <message>
        <source>Custom message</source>
        <translation>Message personnalisé</translation>
    </message>
    <message>
        <source>If you would like HaltBox to display a warning message prior to Termination to warn of the impending Termination, then check the Display checkbox. Set when the message should be displayed, and enter a custom message to display if you wish.</source>
        <translation>Si vous voulez que HaltBox affiche un message avant l&apos;arrêt pour en avertir, cochez la case «&#xa0;Afficher un avertissement&#xa0;». Indiquez quand le message doit s&apos;afficher et, si vous le souhaitez, saisissez un message personnalisé.</translation>
    </message>
    <message>
        <source>HaltBox can be told to activate Automatic Termination when Windows starts up.</source>
        <translation>HaltBox peut activer l&apos;arrêt automatique à l&apos;ouverture de la session.</translation>
    </message>
    <message>
        <source>&amp;Start HaltBox when Windows starts up</source>
        <translation>&amp;Démarrer HaltBox à l&apos;ouverture de la session</translation>
    </message>
    <message>
        <source>Run HaltBox when Windows starts (toggle)</source>
        <translation>Lancer HaltBox à l&apos;ouverture de la session (oui/non)</translation>
    </message>
    <message>
        <source>Start the HaltBox I&amp;nterface</source>
        <translation>Démarrer l&apos;&amp;interface de HaltBox</translation>
    </message>
    <message>
        <source>When HaltBox starts with Windows, show the full interface</source>
        <translation>Quand HaltBox démarre avec la session, afficher l&apos;interface complète</translation>
    </message>
    <message>
        <source>Start with system tray &amp;Icon only</source>
        <translation>Démarrer avec la seule icône de la zone de &amp;notification</translation>
    </message>
    <message>
        <source>&amp;Activate Automatic Termination when Windows starts</source>
        <translation>&amp;Activer l&apos;arrêt automatique à l&apos;ouverture de la session</translation>
    </message>
    <message>
        <source>Allow HaltBox to activate Automatic Termination when Windows starts</source>
        <translation>Autoriser HaltBox à activer l&apos;arrêt automatique à l&apos;ouverture de la session</translation>
    </message>
    <message>
        <source>&amp;Activation of Automatic Termination</source>
        <translation>&amp;Activation de l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>When Automatic Termination is manually activated from the HaltBox main interface</source>
        <translation>Quand l&apos;arrêt automatique est activé à la main depuis la fenêtre principale de HaltBox</translation>
    </message>
    <message>
        <source>&amp;Quitting of HaltBox</source>
        <translation>&amp;Quitter HaltBox</translation>
    </message>
    <message>
        <source>When the user exits HaltBox</source>
        <translation>Quand l&apos;utilisateur quitte HaltBox</translation>
    </message>
    <message>
        <source>HaltBox &amp;Now (manual Termination)</source>
        <translation>HaltBox mai&amp;ntenant (arrêt manuel)</translation>
    </message>
    <message>
        <source>When the user manually reboots, shuts down, or logs off using HaltBox</source>
        <translation>Quand l&apos;utilisateur redémarre, éteint ou ferme la session à la main avec HaltBox</translation>
    </message>
    <message>
        <source>&amp;Force HaltBox Now (forced manual Termination)</source>
        <translation>&amp;Forcer HaltBox maintenant (arrêt manuel forcé)</translation>
    </message>
    <message>
        <source>When the user manually forcefully reboots, shuts down, or logs off using HaltBox</source>
        <translation>Quand l&apos;utilisateur force à la main avec HaltBox le redémarrage, l&apos;extinction ou la fermeture de la session</translation>
    </message>
    <message>
        <source>&amp;Changes to Automatic Termination Settings</source>
        <translation>&amp;Modifications des paramètres de l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>When user makes changes to Automatic Termination Settings</source>
        <translation>Quand l&apos;utilisateur modifie les paramètres de l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>Changes to Ad&amp;vanced Settings</source>
        <translation>Modifications des paramètres a&amp;vancés</translation>
    </message>
    <message>
        <source>When user makes changes to Advanced Settings</source>
        <translation>Quand l&apos;utilisateur modifie les paramètres avancés</translation>
    </message>
    <message>
        <source>&amp;Double Click Termination</source>
        <translation>Arrêt par &amp;double-clic</translation>
    </message>
    <message>
        <source>HaltBox can display confirmation dialogs to confirm certain actions. Check the box corresponding to the action you want a confirmation dialog to be displayed for.</source>
        <translation>HaltBox peut demander une confirmation avant certaines actions. Cochez la case de chaque action pour laquelle une confirmation doit être demandée.</translation>
    </message>
    <message>
        <source>Minutes after start-up</source>
        <translation>Minutes après le démarrage</translation>
    </message>
    <message>
        <source>Minutes before Termination</source>
        <translation>Minutes avant l&apos;arrêt</translation>
    </message>
    <message>
        <source>Drives to eject</source>
        <translation>Lecteurs à éjecter</translation>
    </message>
    <message>
        <source>Folders to clear</source>
        <translation>Dossiers à vider</translation>
    </message>
    <message>
        <source>This drive is fixed in the computer, and HaltBox never ejects it.</source>
        <translation>Ce lecteur est fixe dans l&apos;ordinateur, et HaltBox ne l&apos;éjecte jamais.</translation>
    </message>
    <message>
        <source>Without Force Termination, HaltBox asks %1, which lets applications save their work first.</source>
        <translation>Sans «&#xa0;Forcer l&apos;arrêt&#xa0;», HaltBox demande la fin de session par %1, qui laisse d&apos;abord les applications enregistrer leur travail.</translation>
    </message>
    <message>
        <source>HaltBox knows no session manager of this desktop: even without Force Termination, applications are ended without being asked to save their work.</source>
        <translation>HaltBox ne connaît aucun gestionnaire de session de ce bureau&#xa0;: même sans «&#xa0;Forcer l&apos;arrêt&#xa0;», les applications sont fermées sans pouvoir enregistrer leur travail.</translation>
    </message>
    <message>
        <source>Warn &amp;again at (minutes before):</source>
        <translation>Avertir de nou&amp;veau (minutes avant) :</translation>
    </message>
    <message>
        <source>Later warnings</source>
        <translation>Avertissements suivants</translation>
    </message>
    <message>
        <source>Up to four more warnings, in minutes before Termination, such as 5,1</source>
        <translation>Jusqu&apos;à quatre avertissements de plus, en minutes avant l&apos;arrêt, par exemple 5,1</translation>
    </message>
    <message>
        <source>Allow &amp;snoozing:</source>
        <translation>Permettre de re&amp;porter :</translation>
    </message>
    <message>
        <source>Allow the warning to put Termination off (toggle)</source>
        <translation>Permettre de reporter l&apos;arrêt depuis l&apos;avertissement (bascule)</translation>
    </message>
    <message>
        <source>Minutes per snooze</source>
        <translation>Minutes par report</translation>
    </message>
    <message>
        <source>Minutes that one snooze puts Termination off</source>
        <translation>Minutes dont un report repousse l&apos;arrêt</translation>
    </message>
    <message>
        <source>minutes, at most</source>
        <translation>minutes, au plus</translation>
    </message>
    <message>
        <source>Most snoozes</source>
        <translation>Nombre maximal de reports</translation>
    </message>
    <message>
        <source>How many times Termination may be put off</source>
        <translation>Combien de fois l&apos;arrêt peut être reporté</translation>
    </message>
    <message>
        <source>Repeat On</source>
        <translation>Répéter le</translation>
    </message>
    <message>
        <source>Minutes to wait while another program blocks sleep</source>
        <translation>Minutes d&apos;attente tant qu&apos;un autre programme bloque la mise en veille</translation>
    </message>
    <message>
        <source>Minutes to wait while another program blocks sleep, then ask again (0: do not wait)</source>
        <translation>Minutes d&apos;attente tant qu&apos;un autre programme bloque la mise en veille, avant une nouvelle demande (0&#xa0;: ne pas attendre)</translation>
    </message>
    <message>
        <source>%1 (needs your password)</source>
        <translation>%1 (nécessite votre mot de passe)</translation>
    </message>
    <message>
        <source>At the &amp;moment of the date and time</source>
        <translation>Au &amp;moment de la date et de l&apos;heure</translation>
    </message>
    <message>
        <source>Terminate at the date and time set on their pages</source>
        <translation>Terminer à la date et à l&apos;heure réglées sur leurs pages</translation>
    </message>
    <message>
        <source>When a &amp;program ends</source>
        <translation>Quand un &amp;programme se termine</translation>
    </message>
    <message>
        <source>Terminate when every program of these names has ended</source>
        <translation>Terminer quand tous les programmes de ces noms se sont terminés</translation>
    </message>
    <message>
        <source>P&amp;rograms:</source>
        <translation>P&amp;rogrammes&#xa0;:</translation>
    </message>
    <message>
        <source>The names of the programs, separated by commas (firefox, rsync)</source>
        <translation>Les noms des programmes, séparés par des virgules (firefox, rsync)</translation>
    </message>
    <message>
        <source>When I have been &amp;away</source>
        <translation>Quand je suis &amp;absent</translation>
    </message>
    <message>
        <source>Terminate when no key or mouse has been used for these minutes</source>
        <translation>Terminer quand ni le clavier ni la souris n&apos;ont servi pendant ces minutes</translation>
    </message>
    <message>
        <source>Minutes away</source>
        <translation>Minutes d&apos;absence</translation>
    </message>
    <message>
        <source>Minutes without input, from 1 to 999</source>
        <translation>Minutes sans saisie, de 1 à 999</translation>
    </message>
    <message>
        <source>The date and time stand as the &amp;latest moment</source>
        <translation>La date et l&apos;heure sont le moment &amp;limite</translation>
    </message>
    <message>
        <source>Terminate at the date and time at the latest, even if the program has not ended or you have not been away (toggle)</source>
        <translation>Terminer au plus tard à la date et à l&apos;heure, même si le programme ne s&apos;est pas terminé ou si vous n&apos;avez pas été absent (activer/désactiver)</translation>
    </message>
    <message>
        <source>HaltBox can wait for programs to end, such as a download or a backup, or for you to be away, and then Terminate after the warning. A program is known by its name, as the system lists it.</source>
        <translation>HaltBox peut attendre la fin de programmes, comme un téléchargement ou une sauvegarde, ou votre absence, puis terminer après l&apos;avertissement. Un programme est reconnu à son nom, tel que le système l&apos;affiche.</translation>
    </message>
    <message>
        <source>Please enter the name of at least one program.</source>
        <translation>Veuillez saisir le nom d&apos;au moins un programme.</translation>
    </message>
    <message>
        <source>A program&apos;s name cannot hold &quot;/&quot;: %1</source>
        <translation>Le nom d&apos;un programme ne peut pas contenir «&#xa0;/&#xa0;»&#xa0;: %1</translation>
    </message>
    <message>
        <source>Please enter from 1 to 999 minutes away.</source>
        <translation>Veuillez saisir de 1 à 999 minutes d&apos;absence.</translation>
    </message>
    <message>
        <source>HaltBox cannot tell when you are away: %1</source>
        <translation>HaltBox ne peut pas savoir quand vous êtes absent&#xa0;: %1</translation>
    </message>
    <message>
        <source>this system offers no idle source.</source>
        <translation>ce système n&apos;offre aucune source d&apos;inactivité.</translation>
    </message>
    <message>
        <source>the idle sources are still being asked.</source>
        <translation>les sources d&apos;inactivité sont encore interrogées.</translation>
    </message>
    <message>
        <source>Idle source: %1</source>
        <translation>Source d&apos;inactivité&#xa0;: %1</translation>
    </message>
    <message>
        <source>No idle source: %1</source>
        <translation>Aucune source d&apos;inactivité&#xa0;: %1</translation>
    </message>
    <message>
        <source>MM</source>
        <comment>the month in a date&apos;s pattern</comment>
        <translation>MM</translation>
    </message>
    <message>
        <source>DD</source>
        <comment>the day in a date&apos;s pattern</comment>
        <translation>JJ</translation>
    </message>
    <message>
        <source>YYYY</source>
        <comment>the year in a date&apos;s pattern</comment>
        <translation>AAAA</translation>
    </message>
    <message>
        <source>Choose the date on a calendar</source>
        <translation>Choisir la date dans un calendrier</translation>
    </message>
    <message>
        <source>Dates are entered in %1 format. For example, 11th August 2000 would be %2.</source>
        <translation>Les dates sont saisies au format %1. Par exemple, le 11&#xa0;août 2000 s&apos;écrit %2.</translation>
    </message>
    <message numerus="yes">
        <source>Terminate Window&amp;s %n minutes after it starts.</source>
        <translation>
            <numerusform>Fin de la &amp;session %n&#xa0;minute après son ouverture.</numerusform>
            <numerusform>Fin de la &amp;session %n&#xa0;minutes après son ouverture.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&amp;Display message %n minute(s) before Termination.</source>
        <translation>
            <numerusform>A&amp;fficher le message %n&#xa0;minute avant l&apos;arrêt.</numerusform>
            <numerusform>A&amp;fficher le message %n&#xa0;minutes avant l&apos;arrêt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Repeat at the same time of day on each day checked, in place of the date or the weekday</source>
        <translation>Répéter à la même heure chaque jour coché, au lieu de la date ou du jour de la semaine</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Wait up to %n minutes while another program blocks sleep.</source>
        <translation>
            <numerusform>&amp;Attendre jusqu&apos;à %n minute tant qu&apos;un autre programme bloque la mise en veille.</numerusform>
            <numerusform>&amp;Attendre jusqu&apos;à %n minutes tant qu&apos;un autre programme bloque la mise en veille.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (not available on this machine)</source>
        <translation>%1 (non disponible sur cet ordinateur)</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Idle for %n minutes.</source>
        <translation>
            <numerusform>Absent &amp;depuis %n minute.</numerusform>
            <numerusform>Absent &amp;depuis %n minutes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsRules</name>
    <message>
        <source>The password must be at least 5 characters in length.</source>
        <translation>Le mot de passe doit comporter au moins 5 caractères.</translation>
    </message>
    <message>
        <source>Please enter something for the Question and Answer.</source>
        <translation>Veuillez saisir une question et une réponse de rappel.</translation>
    </message>
    <message>
        <source>The Reminder Answer must be at least 6 characters in length.</source>
        <translation>La réponse de rappel doit comporter au moins 6 caractères.</translation>
    </message>
    <message>
        <source>The entered date has already passed.</source>
        <translation>La date saisie est déjà passée.</translation>
    </message>
    <message>
        <source>The time you specified has already passed.</source>
        <translation>L&apos;heure indiquée est déjà passée.</translation>
    </message>
    <message>
        <source>In order to use the Weekday feature, you must select a day from the dropdown list.</source>
        <translation>Pour utiliser un jour de la semaine, vous devez choisir un jour dans la liste déroulante.</translation>
    </message>
    <message>
        <source>Please enter a valid value for the number of minutes before Termination to display the message.</source>
        <translation>Veuillez saisir une valeur valide pour le nombre de minutes avant l&apos;arrêt où le message doit s&apos;afficher.</translation>
    </message>
    <message>
        <source>To use the custom message feature, please enter a custom message.</source>
        <translation>Pour utiliser un message personnalisé, veuillez saisir ce message.</translation>
    </message>
    <message>
        <source>Invalid month entered. Please try again.</source>
        <translation>Mois non valide. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Invalid day entered. Please try again.</source>
        <translation>Jour non valide. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Invalid year entered. Please try again.</source>
        <translation>Année non valide. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Invalid hour entered. Please try again.</source>
        <translation>Heure non valide. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Invalid minute entered. Please try again.</source>
        <translation>Minute non valide. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Invalid second entered. Please try again.</source>
        <translation>Seconde non valide. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Please enter a valid value.</source>
        <translation>Veuillez saisir une valeur valide.</translation>
    </message>
    <message>
        <source>Please enter a non-zero value.</source>
        <translation>Veuillez saisir une valeur différente de zéro.</translation>
    </message>
    <message>
        <source>access was denied</source>
        <translation>l&apos;accès a été refusé</translation>
    </message>
    <message>
        <source>the settings file stayed busy</source>
        <translation>le fichier des paramètres est resté occupé</translation>
    </message>
    <message>
        <source>the settings file is damaged</source>
        <translation>le fichier des paramètres est endommagé</translation>
    </message>
    <message>
        <source>the settings file cannot be opened</source>
        <translation>le fichier des paramètres ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>the settings file cannot be read</source>
        <translation>le fichier des paramètres ne peut pas être lu</translation>
    </message>
    <message>
        <source>the settings file cannot be written (the disk may be full or read-only)</source>
        <translation>le fichier des paramètres ne peut pas être écrit (le disque est peut-être plein ou en lecture seule)</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
    <message>
        <source>The later warnings must be at most four whole numbers of minutes, separated by commas, each smaller than the one before it and than the warning&apos;s minutes (such as 5,1).</source>
        <translation>Les avertissements suivants doivent être au plus quatre nombres entiers de minutes, séparés par des virgules, chacun plus petit que le précédent et que les minutes de l&apos;avertissement (par exemple 5,1).</translation>
    </message>
    <message>
        <source>The minutes of a snooze must be a whole number from 1 to 120.</source>
        <translation>Les minutes d&apos;un report doivent être un nombre entier de 1 à 120.</translation>
    </message>
    <message>
        <source>The number of snoozes must be a whole number from 1 to 99.</source>
        <translation>Le nombre de reports doit être un nombre entier de 1 à 99.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsSchema</name>
    <message>
        <source>a policy does not take a password in this form: a password set by policy is given as a crypt(3) hash, in approh or spproh</source>
        <translation>une stratégie n&apos;accepte pas de mot de passe sous cette forme&#xa0;: un mot de passe fixé par stratégie est donné sous forme de hachage crypt(3), dans approh ou spproh</translation>
    </message>
    <message>
        <source>a policy gives no password reminder, which shows the password back: a password set by policy is given as a hash (approh, spproh)</source>
        <translation>une stratégie ne donne pas de rappel du mot de passe, qui le montrerait&#xa0;: un mot de passe fixé par stratégie est donné sous forme de hachage (approh, spproh)</translation>
    </message>
    <message>
        <source>a password hash is given by a policy only, in policies.reg</source>
        <translation>un hachage de mot de passe n&apos;est donné que par une stratégie, dans policies.reg</translation>
    </message>
    <message>
        <source>HaltBox has no setting of this name</source>
        <translation>HaltBox n&apos;a pas de paramètre de ce nom</translation>
    </message>
    <message>
        <source>HaltBox has no setting of this name; did you mean %1?</source>
        <translation>HaltBox n&apos;a pas de paramètre de ce nom&#xa0;; vouliez-vous dire %1&#xa0;?</translation>
    </message>
    <message>
        <source>it must be &quot;0&quot; or &quot;1&quot;, not %1</source>
        <translation>elle doit être &quot;0&quot; ou &quot;1&quot;, pas %1</translation>
    </message>
    <message>
        <source>it must be a whole number from %1 to %2, not %3</source>
        <translation>elle doit être un nombre entier de %1 à %2, pas %3</translation>
    </message>
    <message>
        <source>it must be drive letters A to Z without separators, not %1</source>
        <translation>elle doit être faite de lettres de lecteur de A à Z sans séparateurs, pas %1</translation>
    </message>
    <message>
        <source>every folder of the list must be an absolute path</source>
        <translation>chaque dossier de la liste doit être un chemin absolu</translation>
    </message>
    <message>
        <source>it is not a text in the scrambled form that HaltBox stores</source>
        <translation>ce n&apos;est pas un texte sous la forme brouillée qu&apos;enregistre HaltBox</translation>
    </message>
    <message>
        <source>it must be a crypt(3) password hash beginning with %1</source>
        <translation>elle doit être un hachage de mot de passe crypt(3) commençant par %1</translation>
    </message>
    <message>
        <source>it must be a text (&quot;...&quot;), not a value of another type</source>
        <translation>elle doit être un texte (&quot;...&quot;), pas une valeur d&apos;un autre type</translation>
    </message>
    <message>
        <source>password protection is switched on, but the policy gives no password hash (%1)</source>
        <translation>la protection par mot de passe est activée, mais la stratégie ne donne pas de hachage de mot de passe (%1)</translation>
    </message>
    <message>
        <source>this value is given by a policy only, in policies.reg</source>
        <translation>cette valeur n&apos;est donnée que par une stratégie, dans policies.reg</translation>
    </message>
    <message>
        <source>every name of the list must be a program&apos;s name, without &quot;/&quot;</source>
        <translation>chaque nom de la liste doit être un nom de programme, sans &quot;/&quot;</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsStore</name>
    <message>
        <source>the file is damaged, or it is not a settings store of HaltBox</source>
        <translation>le fichier est endommagé, ou ce n&apos;est pas un magasin de paramètres de HaltBox</translation>
    </message>
    <message>
        <source>another program kept the file busy</source>
        <translation>un autre programme a gardé le fichier occupé</translation>
    </message>
    <message>
        <source>the file was written by a later version of HaltBox</source>
        <translation>le fichier a été écrit par une version plus récente de HaltBox</translation>
    </message>
    <message>
        <source>reading the file is not permitted</source>
        <translation>la lecture du fichier n&apos;est pas autorisée</translation>
    </message>
    <message>
        <source>the file cannot be read (error %1)</source>
        <translation>le fichier ne peut pas être lu (erreur %1)</translation>
    </message>
    <message>
        <source>it is a symbolic link to nothing</source>
        <translation>c&apos;est un lien symbolique vers rien</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>c&apos;est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>haltbox::SplashScreen</name>
    <message>
        <source>Ends your session on time</source>
        <translation>Met fin à votre session à l&apos;heure</translation>
    </message>
</context>
<context>
    <name>haltbox::Startup</name>
    <message>
        <source>Today&apos;s moment for Automatic Termination at start-up has already passed, so Automatic Termination was not activated.</source>
        <translation>Le moment d&apos;aujourd&apos;hui pour l&apos;arrêt automatique au démarrage est déjà passé&#xa0;: l&apos;arrêt automatique n&apos;a donc pas été activé.</translation>
    </message>
</context>
<context>
    <name>haltbox::StartupProcedure</name>
    <message>
        <source>The administrator has changed HaltBox&apos;s system settings. The change applies the next time you log in.</source>
        <translation>L&apos;administrateur a modifié les paramètres système de HaltBox. La modification s&apos;applique à votre prochaine connexion.</translation>
    </message>
</context>
<context>
    <name>haltbox::SystemLayer</name>
    <message>
        <source>HaltBox could not use the system settings file %1: %2.

The settings of that file are not used; everything else is as usual.</source>
        <translation>HaltBox n&apos;a pas pu utiliser le fichier de paramètres du système %1&#xa0;: %2.

Les paramètres de ce fichier ne sont pas utilisés&#xa0;; tout le reste fonctionne comme d&apos;habitude.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the key HKEY_LOCAL_MACHINE\%1 does not belong in this file, which holds HKEY_LOCAL_MACHINE\%2</source>
        <translation>la clé HKEY_LOCAL_MACHINE\%1 n&apos;a pas sa place dans ce fichier, qui contient HKEY_LOCAL_MACHINE\%2</translation>
    </message>
    <message>
        <source>a system file cannot delete keys or values</source>
        <translation>un fichier du système ne peut pas supprimer de clés ni de valeurs</translation>
    </message>
    <message>
        <source>the file is larger than 1 MiB</source>
        <translation>le fichier dépasse 1&#xa0;Mio</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The system settings file %1 holds values that HaltBox does not use:

%2

Every other value of that file is used.</source>
        <translation>Le fichier de paramètres du système %1 contient des valeurs que HaltBox n&apos;utilise pas&#xa0;:

%2

Toutes les autres valeurs de ce fichier sont utilisées.</translation>
    </message>
    <message>
        <source>%1 cannot be examined</source>
        <translation>%1 ne peut pas être examiné</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 est un lien symbolique</translation>
    </message>
    <message>
        <source>%1 does not belong to root</source>
        <translation>%1 n&apos;appartient pas à root</translation>
    </message>
    <message>
        <source>%1 can be written by users other than root</source>
        <translation>%1 peut être modifié par d&apos;autres utilisateurs que root</translation>
    </message>
    <message>
        <source>it is not protected from changes by users: %1</source>
        <translation>il n&apos;est pas protégé contre les modifications des utilisateurs&#xa0;: %1</translation>
    </message>
    <message>
        <source>The system settings file %1 gives a deactivation password (%2) in a form that every user can read back, so it is not used, and Automatic Termination may not be deactivated. A policy gives the password as a hash: approh or spproh.</source>
        <translation>Le fichier de paramètres système %1 donne un mot de passe de désactivation (%2) sous une forme que tout utilisateur peut relire&#xa0;: il n&apos;est donc pas utilisé, et l&apos;arrêt automatique ne peut pas être désactivé. Une stratégie donne le mot de passe sous forme de hachage&#xa0;: approh ou spproh.</translation>
    </message>
    <message>
        <source>The system settings file %1 gives a deactivation password hash (%2) that this system cannot check, so Automatic Termination may not be deactivated.</source>
        <translation>Le fichier de paramètres système %1 donne un hachage du mot de passe de désactivation (%2) que ce système ne peut pas vérifier&#xa0;: l&apos;arrêt automatique ne peut donc pas être désactivé.</translation>
    </message>
    <message>
        <source>the password is in a form that every user can read back; it is not used, and deactivation is not allowed</source>
        <translation>le mot de passe est sous une forme que tout utilisateur peut relire&#xa0;; il n&apos;est pas utilisé, et la désactivation n&apos;est pas permise</translation>
    </message>
    <message>
        <source>this system cannot check the password hash; deactivation is not allowed</source>
        <translation>ce système ne peut pas vérifier le hachage du mot de passe&#xa0;; la désactivation n&apos;est pas permise</translation>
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
        <source>HaltBox is logging off Windows at %1 %2</source>
        <translation>HaltBox va fermer la session le %1 à %2.</translation>
    </message>
    <message>
        <source>HaltBox is forcefully logging off Windows at %1 %2</source>
        <translation>HaltBox va fermer de force la session le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to log off the current user?</source>
        <translation>Voulez-vous vraiment fermer la session de l&apos;utilisateur actuel&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully log off the current user?</source>
        <translation>Voulez-vous vraiment forcer la fermeture de la session de l&apos;utilisateur actuel&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>É&amp;teindre</translation>
    </message>
    <message>
        <source>Shutting down on %1 at %2</source>
        <translation>Extinction le %1 à %2</translation>
    </message>
    <message>
        <source>Forcefully Shutting down on %1 at %2</source>
        <translation>Extinction forcée le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox is shutting down this machine at %1 %2</source>
        <translation>HaltBox va éteindre cet ordinateur le %1 à %2.</translation>
    </message>
    <message>
        <source>HaltBox is forcefully shutting down this machine at %1 %2</source>
        <translation>HaltBox va éteindre de force cet ordinateur le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to shut down this machine?</source>
        <translation>Voulez-vous vraiment éteindre cet ordinateur&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully shut down this machine?</source>
        <translation>Voulez-vous vraiment forcer l&apos;extinction de cet ordinateur&#xa0;?</translation>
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
        <source>HaltBox is rebooting this machine at %1 %2</source>
        <translation>HaltBox va redémarrer cet ordinateur le %1 à %2.</translation>
    </message>
    <message>
        <source>HaltBox is forcefully rebooting this machine at %1 %2</source>
        <translation>HaltBox va redémarrer de force cet ordinateur le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to reboot this machine?</source>
        <translation>Voulez-vous vraiment redémarrer cet ordinateur&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully reboot this machine?</source>
        <translation>Voulez-vous vraiment forcer le redémarrage de cet ordinateur&#xa0;?</translation>
    </message>
    <message>
        <source>HaltBox could not log off the current user: %1.</source>
        <translation>HaltBox n&apos;a pas pu fermer la session de l&apos;utilisateur actuel&#xa0;: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully log off the current user: %1.</source>
        <translation>HaltBox n&apos;a pas pu forcer la fermeture de la session de l&apos;utilisateur actuel&#xa0;: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not shut down this machine: %1.</source>
        <translation>HaltBox n&apos;a pas pu éteindre cet ordinateur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully shut down this machine: %1.</source>
        <translation>HaltBox n&apos;a pas pu forcer l&apos;extinction de cet ordinateur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not reboot this machine: %1.</source>
        <translation>HaltBox n&apos;a pas pu redémarrer cet ordinateur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully reboot this machine: %1.</source>
        <translation>HaltBox n&apos;a pas pu forcer le redémarrage de cet ordinateur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>&amp;Mettre en veille</translation>
    </message>
    <message>
        <source>Suspending the computer on %1 at %2</source>
        <translation>Mise en veille le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox will suspend the computer on %1 at %2.</source>
        <translation>HaltBox mettra l&apos;ordinateur en veille le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to suspend the computer?</source>
        <translation>Voulez-vous vraiment mettre l&apos;ordinateur en veille&#xa0;?</translation>
    </message>
    <message>
        <source>HaltBox could not suspend the computer: %1.</source>
        <translation>HaltBox n&apos;a pas pu mettre l&apos;ordinateur en veille&#xa0;: %1.</translation>
    </message>
    <message>
        <source>&amp;Hibernate</source>
        <translation>&amp;Hiberner</translation>
    </message>
    <message>
        <source>Hibernating the computer on %1 at %2</source>
        <translation>Hibernation le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox will hibernate the computer on %1 at %2.</source>
        <translation>HaltBox mettra l&apos;ordinateur en hibernation le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to hibernate the computer?</source>
        <translation>Voulez-vous vraiment mettre l&apos;ordinateur en hibernation&#xa0;?</translation>
    </message>
    <message>
        <source>HaltBox could not hibernate the computer: %1.</source>
        <translation>HaltBox n&apos;a pas pu mettre l&apos;ordinateur en hibernation&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Hy&amp;brid Sleep</source>
        <translation>Veille h&amp;ybride</translation>
    </message>
    <message>
        <source>Putting the computer into hybrid sleep on %1 at %2</source>
        <translation>Veille hybride le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox will put the computer into hybrid sleep on %1 at %2.</source>
        <translation>HaltBox mettra l&apos;ordinateur en veille hybride le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to put the computer into hybrid sleep?</source>
        <translation>Voulez-vous vraiment mettre l&apos;ordinateur en veille hybride&#xa0;?</translation>
    </message>
    <message>
        <source>HaltBox could not put the computer into hybrid sleep: %1.</source>
        <translation>HaltBox n&apos;a pas pu mettre l&apos;ordinateur en veille hybride&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Suspend &amp;then Hibernate</source>
        <translation>Veille, &amp;puis hibernation</translation>
    </message>
    <message>
        <source>Suspending, then hibernating the computer on %1 at %2</source>
        <translation>Veille, puis hibernation le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox will suspend, then hibernate the computer on %1 at %2.</source>
        <translation>HaltBox mettra l&apos;ordinateur en veille, puis en hibernation, le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to suspend, then hibernate the computer?</source>
        <translation>Voulez-vous vraiment mettre l&apos;ordinateur en veille, puis en hibernation&#xa0;?</translation>
    </message>
    <message>
        <source>HaltBox could not suspend, then hibernate the computer: %1.</source>
        <translation>HaltBox n&apos;a pas pu mettre l&apos;ordinateur en veille, puis en hibernation&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Loc&amp;k</source>
        <translation>&amp;Verrouiller</translation>
    </message>
    <message>
        <source>Locking the screen on %1 at %2</source>
        <translation>Verrouillage de l&apos;écran le %1 à %2</translation>
    </message>
    <message>
        <source>HaltBox will lock the screen on %1 at %2.</source>
        <translation>HaltBox verrouillera l&apos;écran le %1 à %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to lock the screen?</source>
        <translation>Voulez-vous vraiment verrouiller l&apos;écran&#xa0;?</translation>
    </message>
    <message>
        <source>HaltBox could not lock the screen: %1.</source>
        <translation>HaltBox n&apos;a pas pu verrouiller l&apos;écran&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>haltbox::Trigger</name>
    <message>
        <source>%1 ended at %2; logging off at %3</source>
        <translation>%1 s&apos;est terminé à %2&#xa0;; déconnexion à %3</translation>
    </message>
    <message>
        <source>You have been away since %1; logging off at %2</source>
        <translation>Vous êtes absent depuis %1&#xa0;; déconnexion à %2</translation>
    </message>
    <message>
        <source>%1 ended at %2; rebooting at %3</source>
        <translation>%1 s&apos;est terminé à %2&#xa0;; redémarrage à %3</translation>
    </message>
    <message>
        <source>You have been away since %1; rebooting at %2</source>
        <translation>Vous êtes absent depuis %1&#xa0;; redémarrage à %2</translation>
    </message>
    <message>
        <source>%1 ended at %2; shutting down at %3</source>
        <translation>%1 s&apos;est terminé à %2&#xa0;; arrêt à %3</translation>
    </message>
    <message>
        <source>You have been away since %1; shutting down at %2</source>
        <translation>Vous êtes absent depuis %1&#xa0;; arrêt à %2</translation>
    </message>
    <message>
        <source>away for %1 min</source>
        <translation>absence de %1&#xa0;min</translation>
    </message>
</context>
<context>
    <name>haltbox::WarningDialog</name>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Snooze %1 min</source>
        <translation>Reporter de %1 min</translation>
    </message>
</context>
<context>
    <name>haltbox::WindowHelpers</name>
    <message>
        <source>An unexpected error has occured. %1 - %2</source>
        <translation>Une erreur inattendue s&apos;est produite. %1 – %2</translation>
    </message>
</context>
</TS>
