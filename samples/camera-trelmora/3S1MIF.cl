SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





1 500m MIF finale directe

Distance :             1500 m          Vitesse du vent : Pas de mesure

Départ             16:40:12.300
Rang  Cou   Dos Prénom           Nom             Club                       Temps
-------------------------------------------------------------------------------------
  1  1    301 CHLOE            LEFEBVRE       AC LYON                    4:35.12 *
  2  3    303 ZOE              FAURE          US CRETEIL                 4:41.80
      2   302 HELENE           GARNIER        STADE RENNAIS              AB

                    Chronometrage SIBRA - Resultats officieux
