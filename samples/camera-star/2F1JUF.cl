SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





4X100m JUF Finale

Distance :             400 m
Vitesse du vent : +0.3 m/s
Départ             16:10:44.700
Rang Cou    Dos Nom             Prénom           Club                      Temps
-------------------------------------------------------------------------------------
  1 4     202 US CRETEIL      RELAIS 1         US CRETEIL                48.12*
  2 3     201 AC LYON         RELAIS 1         AC LYON                   48.57
  3 5     203 STADE RENNAIS   RELAIS 1         STADE RENNAIS             49.30

                    Chronometrage SIBRA - Resultats officieux
