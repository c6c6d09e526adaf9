<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Le Bluetooth est désactivé</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Le Bluetooth n'est pas disponible</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Aucune erreur</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>L'autorisation de localisation approximative/précise n'est pas activée</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>L'autorisation de localisation est manquante. La recherche est impossible</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Cette plateforme ne prend actuellement pas en charge la surveillance des balises ni la mesure de distance</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>L'adaptateur Bluetooth est éteint, allumez-le avant de lancer la recherche d'appareils</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Le Bluetooth est indisponible ou éteint</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Une recherche d'appareils est déjà en cours. Veuillez réessayer lorsqu'elle sera terminée</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Une erreur s'est produite lors de l'écriture sur l'appareil ou de la lecture depuis celui-ci</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Une erreur inconnue s'est produite</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>La création de la session a échoué</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Impossible de démarrer la surveillance de la région</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Impossible de démarrer la mesure de distance dans la région</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Impossible d'arrêter la surveillance de la région</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Impossible d'arrêter la mesure de distance dans la région</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> n'est pas un UUID valide.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>La combinaison des paramètres major et minor n'est pas prise en charge</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Le contrôleur Bluetooth Low Energy a été déconnecté</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Cette plateforme n'est pas prise en charge</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Écriture refusée : la liaison est coupée et se rétablit</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Hôte introuvable</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Connexion refusée : rien n’écoute sur le port</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Connexion fermée par le pair</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Pas de réponse : délai de connexion dépassé</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>La connexion a échoué</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Non connecté : rien n’a été envoyé</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Aucun hôte auquel se connecter</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Le port n’est pas compris entre 1 et 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd ne fonctionne pas sur cet hôte et ce port</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd a refusé une requête</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Le pair n’est pas gpsd : il a envoyé une ligne qui n’est pas du JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd n’accepte pas de données pour ses récepteurs</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port déjà utilisé</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Impossible d’écouter sur le port</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Ce n’est pas une adresse d’écoute</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Ce n’est pas une adresse d’expéditeur</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Pas à l’écoute : rien n’a été envoyé</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Aucun expéditeur entendu à qui écrire pour l’instant</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Écriture refusée : l'appareil n'est pas connecté</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>L'appareil n'offre aucun service UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>L'appareil a refusé d'envoyer ses données UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>La liaison Bluetooth basse consommation avec l'appareil a été perdue</translation>
    </message>
</context>
</TS>
